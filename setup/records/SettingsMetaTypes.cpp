/*
 * Registers the record types and the product-id-to-device-info map with Qt's meta-type system, so
 * they can travel through queued signal connections.
 */
#include "SettingsMetaTypes.h"

#include "DeviceInfoTypeDef.h"
#include "EffectSettingsTypeDef.h"
#include "HardwareSettingsTypeDef.h"

#include <QMap>
#include <QMetaType>

void registerSettingsMetaTypes()
{
    qRegisterMetaType<EffectSettingsTypeDef>("EffectSettingsTypeDef");
    qRegisterMetaType<HardwareSettingsTypeDef>("HardwareSettingsTypeDef");
    qRegisterMetaType<DeviceInfoTypeDef>("DeviceInfoTypeDef");
    qRegisterMetaType<QMap<int, DeviceInfoTypeDef>>();
}
