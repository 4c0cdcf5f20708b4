#pragma once

// Marks the update of something the player cannot see (a tab behind the front page): what it
// would only show, a film's next picture say, may wait until it is drawn. Time and state still
// move on as in any update. Scopes nest; one made with false marks nothing.
class HiddenUpdateScope {
public:
    explicit HiddenUpdateScope(bool hidden) : _hidden(hidden) {
        if (_hidden) ++_depth;
    }
    ~HiddenUpdateScope() {
        if (_hidden) --_depth;
    }
    HiddenUpdateScope(const HiddenUpdateScope&) = delete;
    HiddenUpdateScope& operator=(const HiddenUpdateScope&) = delete;

    static bool IsHidden() { return _depth > 0; }

private:
    bool _hidden;
    static inline int _depth = 0;
};
