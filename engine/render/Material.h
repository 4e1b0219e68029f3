#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace engine {

// A surface description shared by the renderers that use it: change it and
// every one of them changes. Held through std::shared_ptr.
class Material : public Object
{
public:
    explicit Material(std::string name = "Material");
    ~Material() override;

    // The main colour ("_Color"); white by default.
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }

    // An independent copy named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

private:
    Color m_color = Color::white();
};

} // namespace engine
