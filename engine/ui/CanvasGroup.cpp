#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasGroup::CanvasGroup() = default;

CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::SetAlpha(float alpha)
{
    if (std::isnan(alpha))
        return;
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

} // namespace engine
