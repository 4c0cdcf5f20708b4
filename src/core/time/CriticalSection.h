#pragma once

// The game runs on one thread and never initialises a critical section, so entering and
// leaving one does nothing; the type stays so that code which brackets shared tables keeps
// saying where a lock would belong.
class CriticalSection {
public:
    void Enter() {}
    void Leave() {}
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSection& section) : _section(section) {
        if (_section.IsInitialized()) _section.Enter();
    }
    ~CriticalSectionLock() {
        if (_section.IsInitialized()) _section.Leave();
    }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& _section;
};
