#pragma once

#include <functional>

// Calls poll, then checks done, until done holds or the time is up; true when done held.
// Unlike the QTRY macros it calls poll exactly once per check, so a test knows how often the
// code under test ran.
bool pollUntil(const std::function<void()> &poll, const std::function<bool()> &done,
               int timeoutMs = 5000);
