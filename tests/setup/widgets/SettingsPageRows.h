#pragma once

#include <QByteArray>
#include <QTest>
#include <functional>
#include <initializer_list>

// The record as the device stores it.
template <typename Record> QByteArray bytesOf(const Record &settings)
{
    const auto bytes = settings.encode();
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

// One change of a record read from a device, and the change the page writes back for it.
template <typename Record> struct RoundTripCase
{
    const char *name;
    std::function<void(Record &)> device;
    std::function<void(Record &)> written;
};

// Columns kind, device and expected; one row per device kind and case, each case applied to base.
template <typename Record>
void addRoundTripRows(const Record &base, std::initializer_list<RoundTripCase<Record>> cases)
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Record>("device");
    QTest::addColumn<Record>("expected");

    const char *kinds[] = {"generic", "joystick", "rudder", "wheel", "collective"};
    for (int kind = 0; kind < 5; ++kind) {
        for (const RoundTripCase<Record> &c : cases) {
            Record device = base;
            c.device(device);
            Record expected = base;
            c.written(expected);
            QTest::addRow("%s, %s", kinds[kind], c.name) << kind << device << expected;
        }
    }
}
