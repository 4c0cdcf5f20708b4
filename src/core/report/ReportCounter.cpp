#include "core/report/ReportCounter.h"

ReportCounter* ReportCounter::_current = nullptr;

ReportCounter::ReportCounter() : _previous(GetErrorSink()) {
    _outer = _current;
    _current = this;
    SetErrorSink(&Count);
}

ReportCounter::~ReportCounter() {
    SetErrorSink(_previous);
    _current = _outer;
}

void ReportCounter::Count(const std::string& text) {
    if (_current == nullptr) return;
    // Every counter alive counts it: the outer ones through the sinks they replaced.
    ReportCounter* counter = _current;
    ++counter->_count;
    _current = counter->_outer;
    counter->_previous(text);
    _current = counter;
}
