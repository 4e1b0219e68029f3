/*
 * Fills one leaderboard row from a player and a rank. Init copies the values into whichever
 * widgets are assigned, so the row is a snapshot and has to be initialised again after points or
 * order change. The widgets and colour settings must be in place before Init, since the setters
 * only store them and redraw nothing.
 */
#include "template/competition/RankingCell.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/facade/Tarvo.h"
#include "template/competition/RankedPlayer.h"

#include <string>

namespace VQGameplay {

void RankingCell::Reflect(engine::TypeBuilder<RankingCell>& type)
{
    type.template Base<engine::Behaviour>();
    type.Field("m_pointsFormat", &RankingCell::m_pointsFormat);
    type.Field("m_background", &RankingCell::m_background);
    type.Field("m_icon", &RankingCell::m_icon);
    type.Field("m_nameText", &RankingCell::m_nameText);
    type.Field("m_pointsText", &RankingCell::m_pointsText);
    type.Field("m_positionText", &RankingCell::m_positionText);
    type.Field("m_fontSizeChangePerPosition", &RankingCell::m_fontSizeChangePerPosition);
    type.Field("m_colorLocalPlayerDifferent", &RankingCell::m_colorLocalPlayerDifferent);
    type.Field("m_otherBackgroundColor", &RankingCell::m_otherBackgroundColor);
    type.Field("m_playeBackgroundrColor", &RankingCell::m_playeBackgroundrColor);
    type.Field("m_otherTextColor", &RankingCell::m_otherTextColor);
    type.Field("m_playerTextColor", &RankingCell::m_playerTextColor);
    type.Field("m_colorWinningPositions", &RankingCell::m_colorWinningPositions);
    type.Field("m_firstColor", &RankingCell::m_firstColor);
    type.Field("m_secondColor", &RankingCell::m_secondColor);
    type.Field("m_thirdColor", &RankingCell::m_thirdColor);
    type.Field("m_normalColor", &RankingCell::m_normalColor);
}

void RankingCell::Init(const RankedPlayer& player, int position)
{
    // The cast is needed because the reference type holds a non-const pointer; Init itself only
    // reads the player.
    m_player.Reset(const_cast<RankedPlayer*>(&player));
    engine::Text* nameText = m_nameText.Get();
    if (nameText != nullptr)
    {
        nameText->SetText(player.Name());
    }
    if (engine::Text* pointsText = m_pointsText.Get())
    {
        pointsText->SetText(Tarvo::GetLocalisedText(m_pointsFormat, {static_cast<int>(player.Points())}));
    }
    // With the flag off, the background and name keep the colours they already have.
    if (m_colorLocalPlayerDifferent)
    {
        if (engine::Image* background = m_background.Get())
        {
            background->SetColor(player.IsPlayer() ? m_playeBackgroundrColor : m_otherBackgroundColor);
        }
        if (nameText != nullptr)
        {
            nameText->SetColor(player.IsPlayer() ? m_playerTextColor : m_otherTextColor);
        }
    }
    if (engine::Text* positionText = m_positionText.Get())
    {
        // Widened before adding 1, so the largest int position does not overflow.
        positionText->SetText(std::to_string(static_cast<long long>(position) + 1));
    }
    if (nameText != nullptr)
    {
        // Lowers the upper limit for automatic text sizing as the rank falls: font size 30 with a
        // step of 2 gives 30 for position 0 and 24 for position 3. A negative step raises it
        // instead.
        nameText->SetResizeTextMaxSize(nameText->fontSize() - position * m_fontSizeChangePerPosition);
    }
    if (m_colorWinningPositions)
    {
        if (engine::Image* icon = m_icon.Get())
        {
            const engine::Color* colors[] = {&m_firstColor, &m_secondColor, &m_thirdColor};
            // The range test guards the array index: position 2 takes the third colour, while 3
            // and above, or a negative position, take the normal one.
            icon->SetColor(position >= 0 && position < 3 ? *colors[position] : m_normalColor);
        }
    }
}

void RankingCell::SetTexts(engine::Text* name, engine::Text* points, engine::Text* position)
{
    m_nameText.Reset(name);
    m_pointsText.Reset(points);
    m_positionText.Reset(position);
}

void RankingCell::SetImages(engine::Image* background, engine::Image* icon)
{
    m_background.Reset(background);
    m_icon.Reset(icon);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::RankingCell);
