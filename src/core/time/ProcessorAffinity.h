#pragma once
#include <cstdint>

// Which of the first 32 processors the program and its thread may run on. The frame clock binds
// its thread to one processor when the counter misbehaves across processors; behind an interface
// so tests can offer any set of processors.
class ProcessorAffinity {
public:
    virtual ~ProcessorAffinity() = default;
    // The processors the process may use, one bit each; 0 when they cannot be read.
    virtual uint32_t GetProcessMask() = 0;
    // Binds the calling thread to the processors of mask; returns the thread's previous mask,
    // 0 when binding failed.
    virtual uint32_t SetThreadMask(uint32_t mask) = 0;
};

// The operating system's affinity of the calling thread.
class SystemProcessorAffinity final : public ProcessorAffinity {
public:
    uint32_t GetProcessMask() override;
    uint32_t SetThreadMask(uint32_t mask) override;
};

// The program-wide affinity: the system's unless replaced; SetProcessorAffinity(nullptr) restores it.
ProcessorAffinity& GetProcessorAffinity();
void SetProcessorAffinity(ProcessorAffinity* affinity);
