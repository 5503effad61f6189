#pragma once

#include <QtGlobal>

#include <functional>
#include <type_traits>

class QSpinBox;
struct EffectRange;

// What every effect settings page repeats: its value spin boxes bound to record fields under the
// page's loading flag, the minimum/maximum push rule, and record values shown in spin boxes.
// The page keeps its record pointer and loading flag; this helper refers to both.
class SettingsPageBinding
{
public:
    // loading: the page's loading flag; changed: emits the page's settingsChanged().
    SettingsPageBinding(bool &loading, std::function<void()> changed);

    // Runs fill with the record while the loading flag is set; without a record it does nothing.
    template <typename Record, typename Fill> void load(const Record *record, Fill fill) const
    {
        if (!record)
            return;
        const bool wasLoading = loading;
        loading = true;
        fill(*record);
        loading = wasLoading;
    }

    // After each change of box, unless loading, calls write with the value the box shows now,
    // then emits changed if write returns true (false: the page has no record). The value the
    // signal carried can be stale: a push rule may have clamped the box during that emission.
    void bindWrite(QSpinBox *box, std::function<bool(int)> write) const;

    // Binds box to the field that select (a member pointer or a callable) picks from *record.
    template <typename Record, typename Select>
    void bind(QSpinBox *box, Record *const &record, Select select) const
    {
        bindWrite(box, [&record, select](int value) {
            if (!record)
                return false;
            auto &field = std::invoke(select, *record);
            field = static_cast<std::remove_reference_t<decltype(field)>>(value);
            return true;
        });
    }

    // Binds the three rows of an effect range: minimum, maximum and exponent.
    template <typename Record, typename Owner>
    void bindRange(QSpinBox *min, QSpinBox *max, QSpinBox *exp, Record *const &record,
                   EffectRange Owner::*range) const
    {
        bind(min, record, [range](Record &r) -> float & { return (r.*range).min; });
        bind(max, record, [range](Record &r) -> float & { return (r.*range).max; });
        bind(exp, record, [range](Record &r) -> float & { return (r.*range).exp; });
    }

    // The integer a spin box with this range shows for a record value: clamped to the range
    // while still a float (a cast of an out-of-range float is undefined), then truncated toward
    // zero. A non-finite value shows as the minimum.
    static int displayValue(float value, int minimum, int maximum);
    static void show(QSpinBox *box, float value);
    static void show(QSpinBox *box, qint64 value);
    static void showRange(QSpinBox *min, QSpinBox *max, QSpinBox *exp, const EffectRange &range);

    // The rule of a minimum and maximum pair: a minimum at or above its maximum pushes the
    // maximum to one above it; a maximum at or below its minimum pushes the minimum to one below.
    // The pushed box clamps to its range, so the pair can end up equal at either end.
    static void pushMaximumAbove(QSpinBox *maximum, int minimumValue);
    static void pushMinimumBelow(QSpinBox *minimum, int maximumValue);

private:
    bool &loading;
    std::function<void()> changed;
};
