#pragma once

#include "AirflowSpringSettings.h"
#include "AoAShakerSettings.h"
#include "CondorShakerSettings.h"
#include "DirectXSettings.h"
#include "GenericShakerSettings.h"
#include "LandingJoltSettings.h"
#include "SimpleEffectSettings.h"
#include "SimpleSpringSettings.h"
#include "SmartDampeningSettings.h"

// The effects of one control axis, one record per effect kind.
struct AxisEffectsSettings
{
    AirflowSpringSettings airflowSpring;
    SimpleSpringSettings simpleSpring;
    SimpleEffectSettings elevatorWeight;
    AoAShakerSettings aoaShaker;
    GenericShakerSettings gearShaker;
    GenericShakerSettings flapsShaker;
    GenericShakerSettings airbrakeShaker;
    GenericShakerSettings onGroundShaker;
    LandingJoltSettings landingJolt;
    SimpleEffectSettings il2Shaker;
    DirectXSettings directX;
    CondorShakerSettings condorShaker;
    SmartDampeningSettings smartDamper;
    SimpleSpringSettings gForceSpring;
    SimpleSpringSettings aoaSpring;

    // Resets every record; the three spring curves keep their points.
    void reset();

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};
