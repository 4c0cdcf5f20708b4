/*
 * Implements the system affinity with the Linux thread and process calls, converting between
 * cpu_set_t and a 32-bit mask whose bit n stands for processor n. GetProcessorAffinity returns the
 * installed replacement if one is set, else one static system instance.
 */
#include "core/time/ProcessorAffinity.h"

#include <pthread.h>
#include <sched.h>

namespace {

// Only processors 0 to 31 are copied; a processor numbered 32 or above is left out of the mask.
uint32_t ToMask(const cpu_set_t& set) {
    uint32_t mask = 0;
    for (int cpu = 0; cpu < 32; ++cpu) {
        if (CPU_ISSET(cpu, &set)) mask |= 1u << cpu;
    }
    return mask;
}

ProcessorAffinity* installed = nullptr;

}  // namespace

uint32_t SystemProcessorAffinity::GetProcessMask() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    return ToMask(set);
}

uint32_t SystemProcessorAffinity::SetThreadMask(uint32_t mask) {
    cpu_set_t previous;
    CPU_ZERO(&previous);
    if (pthread_getaffinity_np(pthread_self(), sizeof previous, &previous) != 0) return 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0; cpu < 32; ++cpu) {
        if (mask & (1u << cpu)) CPU_SET(cpu, &set);
    }
    if (pthread_setaffinity_np(pthread_self(), sizeof set, &set) != 0) return 0;
    // The previous set was read before binding, so the caller gets the mask the thread had until
    // now.
    return ToMask(previous);
}

ProcessorAffinity& GetProcessorAffinity() {
    static SystemProcessorAffinity system;
    return installed ? *installed : system;
}

void SetProcessorAffinity(ProcessorAffinity* affinity) { installed = affinity; }
