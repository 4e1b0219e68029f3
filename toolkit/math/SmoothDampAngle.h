#pragma once

#include "toolkit/math/SmoothDampFloat.h"

// SmoothDampFloat for angles in degrees: it turns the shorter way round. The
// stored angle is not wrapped into [0, 360).
class SmoothDampAngle : public SmoothDampFloat
{
public:
    SmoothDampAngle(float startValue, float smoothTime);

    float SmoothDamp(float target) override;
};
