#pragma once

#include "engine/math/Color.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/GlColorBatch.h"
#include "engine/render/gl/GlFunctions.h"
#include "engine/render/gl/GlShaderProgram.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace engine::gl {

// Draws the live screen-space canvases over the frame: root canvases from
// the lowest sorting order up, and in each the elements in hierarchy
// (sibling) order, so later siblings cover earlier ones. Images are tinted
// quads (fills included), texts come from the font atlas; canvas groups
// multiply alpha, and a control's own image shows its selection state
// (pressed, highlighted, disabled) as a tint.
class UiRenderer
{
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs the colour program of GlShaders.h and a 1 x 1 white texture.
    // False, with the reason in `error`, when the font cannot load; text is
    // then not drawn but everything else is.
    bool Create(const GlFunctions& gl, const GlShaderProgram& program, GLuint whiteTexture,
                const std::string& fontPath, std::string* error = nullptr);

    // Screen of width x height pixels; the viewport must cover it.
    void Draw(int width, int height);

    // Tint of a control's own image in a selection state (index:
    // Selectable::SelectionState).
    static Color StateTint(int selectionState);

    FontAtlas& font() { return m_font; }

private:
    void DrawTree(const GameObject* object, const Canvas* root);
    void DrawImage(const Image& image);
    void DrawText(const Text& text);
    void UseTexture(GLuint texture);
    GLuint PageTexture(const FontAtlas::Page& page);

    const GlFunctions* m_gl = nullptr;
    const GlShaderProgram* m_program = nullptr;
    GLuint m_white = 0;
    GLuint m_bound = 0;
    GlColorBatch m_batch;
    FontAtlas m_font;
    std::unordered_map<int, GLuint> m_pageTextures;
    std::vector<Canvas*> m_canvases;
};

} // namespace engine::gl
