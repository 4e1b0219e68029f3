#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

// Base of every visible UI element (images, text): a tint colour.
class Graphic : public Behaviour
{
public:
    Graphic();
    ~Graphic() override;

    // White by default.
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }

private:
    Color m_color = Color::white();
};

} // namespace engine
