/*
 * Provides scripts whose methods each append a line to m_calls, so a test can see which ran, with
 * what argument and in what order. OtherScript inherits all of this and differs only in its type.
 */
#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace uitest {

// A menu script whose methods content can bind by name.
class MenuScript : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<MenuScript>& type) { type.Base<engine::Behaviour>(); }

    // Only this entry carries m_label.
    void StartGame() { m_calls.push_back(m_label + ":StartGame"); }
    void SelectLevel(int32_t level) { m_calls.push_back("SelectLevel " + std::to_string(level)); }
    // std::to_string writes six decimals: 0.5 is logged as "SetVolume 0.500000".
    void SetVolume(float volume) { m_calls.push_back("SetVolume " + std::to_string(volume)); }
    void SetMuted(bool muted) { m_calls.push_back(muted ? "SetMuted true" : "SetMuted false"); }
    void ShowPage(const std::string& page) { m_calls.push_back("ShowPage " + page); }

    std::string m_label = "menu";
    std::vector<std::string> m_calls;
};

class OtherScript : public MenuScript
{
public:
    static void Reflect(engine::TypeBuilder<OtherScript>& type) { type.Base<MenuScript>(); }
};

} // namespace uitest
