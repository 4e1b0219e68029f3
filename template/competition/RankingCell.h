#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace VQGameplay {

class RankedPlayer;

// One row of a ranking: name, points, 1-based position, and colours for the local player and the
// first three places. Every reference is optional.
class RankingCell : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<RankingCell>& type);

    // position is 0-based; the position text shows position + 1.
    void Init(const RankedPlayer& player, int position);

    void SetTexts(engine::Text* name, engine::Text* points, engine::Text* position);
    void SetImages(engine::Image* background, engine::Image* icon);
    void SetColorLocalPlayerDifferent(bool value) { m_colorLocalPlayerDifferent = value; }
    // The background and name colours used when the local player is coloured differently.
    void SetLocalPlayerColors(const engine::Color& playerBackground, const engine::Color& otherBackground,
                              const engine::Color& playerText, const engine::Color& otherText)
    {
        m_playeBackgroundrColor = playerBackground;
        m_otherBackgroundColor = otherBackground;
        m_playerTextColor = playerText;
        m_otherTextColor = otherText;
    }
    void SetFontSizeChangePerPosition(int value) { m_fontSizeChangePerPosition = value; }

    // The player the cell was last initialised with; null before, or once it is gone.
    RankedPlayer* player() const { return m_player.Get(); }

private:
    std::string m_pointsFormat = "{0}pts";
    engine::Ref<engine::Image> m_background;
    engine::Ref<engine::Image> m_icon;
    engine::Ref<engine::Text> m_nameText;
    engine::Ref<engine::Text> m_pointsText;
    engine::Ref<engine::Text> m_positionText;
    int32_t m_fontSizeChangePerPosition = 0;

    bool m_colorLocalPlayerDifferent = false;
    engine::Color m_otherBackgroundColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    engine::Color m_playeBackgroundrColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    engine::Color m_otherTextColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    engine::Color m_playerTextColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);

    bool m_colorWinningPositions = true;
    engine::Color m_firstColor = engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    engine::Color m_secondColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    engine::Color m_thirdColor = engine::Color(1.0f, 0.0f, 1.0f, 1.0f);
    engine::Color m_normalColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);

    engine::Ref<RankedPlayer> m_player;
};

} // namespace VQGameplay
