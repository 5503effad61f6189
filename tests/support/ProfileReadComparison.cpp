/*
 * Builds a profile with every field moved off its default, reads one document into two copies of
 * it, once through EffectsProfileDocument::read and once through QJsonDocument and fromJson, and
 * turns each result into text covering every field. describe works on a copy: it notes each
 * record's active flag and each curve's set flag, forces them on, has EffectRecordFields::write
 * fill a FieldText, and appends the noted flags. difference compares the two texts and, when they
 * differ, shows up to 160 bytes of each around the first differing byte.
 */
#include "ProfileReadComparison.h"

#include "EffectRecordFields.h"
#include "EffectsProfile.h"
#include "EffectsProfileDocument.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A fixed order of the axis's fifteen records, so the flag strings of two profiles line up
// character for character.
std::array<SimpleEffectSettings *, 15> records(AxisEffectsSettings &axis)
{
    return {&axis.airflowSpring, &axis.simpleSpring, &axis.elevatorWeight, &axis.aoaShaker,
            &axis.gearShaker,    &axis.flapsShaker,  &axis.airbrakeShaker, &axis.onGroundShaker,
            &axis.landingJolt,   &axis.il2Shaker,    &axis.directX,        &axis.condorShaker,
            &axis.smartDamper,   &axis.gForceSpring, &axis.aoaSpring};
}

// The three records that carry point curves; in describe their set flags follow the fifteen active
// flags of the same axis.
std::array<PointCurve *, 3> curves(AxisEffectsSettings &axis)
{
    return {&axis.simpleSpring.curve, &axis.gForceSpring.curve, &axis.aoaSpring.curve};
}

// Every field away from its default, so a read that keeps a field differs from one that resets
// or sets it.
EffectsProfile startingProfile()
{
    EffectsProfile profile;
    profile.metadata.flightDataSource = 4;
    profile.metadata.flightModule = QStringLiteral("before");
    profile.metadata.comment = QStringLiteral("before");
    // One running counter, bumped before each use, gives every float a distinct value across all
    // axes, so a field read into the wrong place shows up; the first strength is 2.5.
    float value = 1.5f;
    for (int i = 0; i < EffectsSettings::axisCount; ++i) {
        AxisEffectsSettings &axis = profile.effects.axis(i);
        for (SimpleEffectSettings *record : records(axis)) {
            record->active = true;
            record->totalEffectStrength = value += 1;
        }
        for (PointCurve *curve : curves(axis)) {
            // Braced initializers are evaluated left to right, so each point's first member takes
            // the lower of two consecutive counter values.
            for (CurvePoint &point : curve->points)
                point = {value += 1, value += 1};
            curve->initialized = true;
        }
        axis.landingJolt.effectTime = 777;
        axis.aoaShaker.aoa = {value += 1, value += 1, value += 1};
    }
    return profile;
}

// Every field as text: floats with their bits (the profile text writes -0 as 0), strings by
// their UTF-16 units and whether they are null. Plain appends keep a fuzz run quick.
struct FieldText
{
    std::string text;

    // Nine significant digits are enough to tell any two floats apart; the raw bits also separate
    // signed zeros and NaN payloads, and 48 bytes hold the longest output.
    void number(QLatin1String key, float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.9g (bits %08x)", double(value), unsigned(bits));
        line(key, buffer);
    }
    void integer(QLatin1String key, qint64 value) { line(key, std::to_string(value)); }
    void boolean(QLatin1String key, bool value) { line(key, value ? "true" : "false"); }
    void string(QLatin1String key, const QString &value)
    {
        // A null and an empty QString both have no units, so only this prefix tells them apart.
        std::string units = value.isNull() ? "null string" : "string";
        for (QChar unit : value) {
            char buffer[8];
            // A UTF-16 unit is at most 0xffff, so the five characters and the terminator fit in 8
            // bytes.
            std::snprintf(buffer, sizeof buffer, " %04x", unsigned(unit.unicode()));
            units += buffer;
        }
        line(key, units);
    }
    // fill writes the nested fields between the key's brace line and the closing brace; nothing is
    // indented, so the braces alone mark the nesting.
    template <typename Fill> void object(QLatin1String key, Fill &&fill)
    {
        line(key, "{");
        fill(*this);
        text += "}\n";
    }
    // fill gets each index from 0 to count - 1 along with this writer; a count of zero leaves only
    // the two bracket lines.
    template <typename Fill> void objectArray(QLatin1String key, int count, Fill &&fill)
    {
        line(key, "[");
        for (int i = 0; i < count; ++i)
            fill(i, *this);
        text += "]\n";
    }

private:
    // A QLatin1String need not end in a zero byte, so the key is appended by its size.
    void line(QLatin1String key, const std::string &value)
    {
        text.append(key.data(), std::size_t(key.size()));
        text += ": ";
        text += value;
        text += '\n';
    }
};

// Every field of the profile, with every record made active and every curve set so that none
// is left out, followed by the flags this took back.
std::string describe(EffectsProfile profile)
{
    // The profile is a copy, so forcing the flags leaves the caller's result alone; the flag
    // string holds 18 characters per axis, fifteen active flags then three curve flags.
    std::string flags = "active, curve set: ";
    for (int i = 0; i < EffectsSettings::axisCount; ++i) {
        AxisEffectsSettings &axis = profile.effects.axis(i);
        for (SimpleEffectSettings *record : records(axis)) {
            flags += record->active ? '1' : '0';
            record->active = true;
        }
        for (PointCurve *curve : curves(axis)) {
            flags += curve->initialized ? '1' : '0';
            curve->initialized = true;
        }
    }
    FieldText fields;
    // Reserving 64 KiB up front avoids repeated regrowth while the whole profile is written out;
    // the text can still grow beyond it.
    fields.text.reserve(64 * 1024);
    // write is handed this FieldText as the sink for every field it visits.
    EffectRecordFields::write(profile, fields);
    return fields.text + flags;
}

} // namespace

QString ProfileReadComparison::difference(const QByteArray &document)
{
    // Both reads start from the same non-default profile, so a field one reader leaves untouched
    // while the other resets or sets it gives different text.
    EffectsProfile read = startingProfile();
    EffectsProfileDocument::read(document, read);
    EffectsProfile readByQt = startingProfile();
    // QJsonDocument::fromJson returns a null document on a parse error, whose object() is empty,
    // so malformed text reaches fromJson as an empty object.
    readByQt.fromJson(QJsonDocument::fromJson(document).object());
    const std::string ours = describe(read);
    const std::string qts = describe(readByQt);
    if (ours == qts)
        return QString();
    // The four-iterator mismatch stops at the shorter text, so when one text is a prefix of the
    // other, at is the shorter length.
    const std::size_t at = std::size_t(
        std::mismatch(ours.begin(), ours.end(), qts.begin(), qts.end()).first - ours.begin());
    // Context starts up to 80 bytes before the difference, e.g. at 30 it starts at 0 and at 500 at
    // 420; from never exceeds either length, and substr clips at each text's end.
    const std::size_t from = at < 80 ? 0 : at - 80;
    return QString("first difference at byte %1:\n--- read:\n%2\n--- read by Qt:\n%3")
        .arg(at)
        .arg(QString::fromStdString(ours.substr(from, 160)))
        .arg(QString::fromStdString(qts.substr(from, 160)));
}
