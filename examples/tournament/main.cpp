// A tournament of three rounds. A scripted player races a field of AI competitors drawn from the
// name lists; after each round the last competitor is eliminated, and a live ranking widget shows
// the order while points come in. Losing a round (finishing outside the top three) draws a new
// field for the same round. The tournament's progress is kept in the store.
//
//   example-tournament [--seed N] [--frames-per-round N] [--screenshot FILE.png]
//
// Headless by default; --screenshot draws the last frame offscreen (SDL_VIDEODRIVER=offscreen).

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/core/Bootstrap.h"
#include "services/facade/Gantry.h"
#include "services/facade/Tarvo.h"
#include "template/competition/BucketTournaments.h"
#include "template/competition/RankedPlayer.h"
#include "template/competition/RankingCell.h"
#include "template/competition/RankingManager.h"
#include "template/competition/RealTimeRankingWidget.h"
#include "template/competition/TournamentManagerBase.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace VQGameplay;

namespace {

// One simulated frame at 60 per second. Each world step in this program uses this fixed length, so
// a run does not depend on how fast the machine is.
constexpr float FRAME = 1.0f / 60.0f;
// The AI field only; the player comes on top, so the first round has FIELD_SIZE + 1 = 6 racers,
// which is also the number of regular ranking rows built below.
constexpr int FIELD_SIZE = 5;
constexpr int FINAL_ROUND = 3;
// Compared with a position that counts from zero: 0, 1 and 2 go through, 3 and beyond are out.
constexpr int PLACES_THAT_PASS = 3;

// Defaults for a run without arguments. An empty screenshot path means headless: no window, camera
// or backend is made.
struct Options
{
    int seed = 1;
    int framesPerRound = 240;
    std::string screenshot;
};

// Reads flags strictly in pairs, so a flag with nothing after it fails before its name is even
// looked at. An unknown flag fails too, and main then prints the usage and returns 2.
bool Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string flag = argv[i];
        if (i + 1 >= argc)
        {
            return false;
        }
        // Steps over the value as well, so the loop's own increment lands on the next flag.
        const std::string value = argv[++i];
        if (flag == "--seed")
        {
            // atoi gives 0 for text that is not a number, and 0 is accepted here as a seed.
            options.seed = std::atoi(value.c_str());
        }
        else if (flag == "--frames-per-round")
        {
            options.framesPerRound = std::atoi(value.c_str());
        }
        else if (flag == "--screenshot")
        {
            options.screenshot = value;
        }
        else
        {
            return false;
        }
    }
    // The range check also catches non-numeric text for the frame count, since atoi turns it into
    // 0. At least one frame must run so that points exist before the round is ranked.
    return options.framesPerRound > 0 && options.framesPerRound <= 100000;
}

// A game registers the tournament bucket itself.
class ExampleSaveData : public VQCore::SaveData::SaveDataManager::IDelegate
{
public:
    // Hands the bucket over to the caller's list. The CURRENT_TOURNAMENT keys that main sets and
    // reads through Tarvo are declared by this bucket.
    void
    CreateProjectBuckets(std::vector<std::unique_ptr<VQCore::SaveData::BucketBase>>& bucketsToAdd) override
    {
        bucketsToAdd.push_back(std::make_unique<BucketTournaments>());
    }
};

// Makes a left-aligned text 40 units high, offset only sideways from its parent. A caller that
// needs another height moves it afterwards, as main does with the title.
engine::Text* Label(const std::string& name, engine::Transform* parent, float x, float width)
{
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({width, 40.0f});
    rect->SetAnchoredPosition({x, 0.0f});
    auto* text = go->AddComponent<engine::Text>();
    text->SetFontSize(28);
    text->SetAlignment(engine::Text::Anchor::MIDDLE_LEFT);
    return text;
}

// Six rows of the live ranking, and an extra row for the player when outside them.
RealTimeRankingWidget* MakeRankingWidget(engine::Canvas* canvas)
{
    std::vector<RankingCell*> rows;
    RankingCell* extra = nullptr;
    // Seven passes for a field of five: indexes 0 to 5 go into the regular rows, index 6 becomes
    // the extra one.
    for (int i = 0; i < FIELD_SIZE + 2; ++i)
    {
        engine::GameObject* go = engine::GameObject::Create("Row" + std::to_string(i), canvas->transform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({560.0f, 44.0f});
        // Rows are 44 high and placed 52 apart, leaving a gap of 8. Row 0 sits at 150, row 5 at
        // -110 and the extra row at -162.
        rect->SetAnchoredPosition({0.0f, 150.0f - 52.0f * static_cast<float>(i)});
        auto* background = go->AddComponent<engine::Image>();
        auto* cell = go->AddComponent<RankingCell>();
        auto* icon = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
        icon->rectTransform()->SetSizeDelta({30.0f, 30.0f});
        icon->rectTransform()->SetAnchoredPosition({-250.0f, 0.0f});
        cell->SetImages(background, icon);
        // The parts share the 560-wide row without overlapping. Measured around their centres, the
        // icon covers -265 to -235, the position -230 to -170, the name -170 to 130 and the points
        // 130 to 270.
        cell->SetTexts(Label("Name", go->transform(), -20.0f, 300.0f),
                       Label("Points", go->transform(), 200.0f, 140.0f),
                       Label("Position", go->transform(), -200.0f, 60.0f));
        cell->SetColorLocalPlayerDifferent(true);
        cell->SetLocalPlayerColors(engine::Color(0.95f, 0.75f, 0.2f), engine::Color(0.2f, 0.24f, 0.35f),
                                   engine::Color(0.1f, 0.1f, 0.1f), engine::Color(0.95f, 0.95f, 0.95f));
        (i <= FIELD_SIZE ? rows.push_back(cell) : void(extra = cell));
    }
    auto* widget =
        engine::GameObject::Create("Ranking", canvas->transform())->AddComponent<RealTimeRankingWidget>();
    widget->SetElements(rows, extra);
    return widget;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options))
    {
        std::fprintf(stderr,
                     "usage: example-tournament [--seed N] [--frames-per-round N] [--screenshot FILE.png]\n");
        return 2;
    }

    // Initialise: services on in-memory preferences, the tournament bucket registered, a window
    // only when drawing.
    engine::PlayerPrefs::SetStorage(std::make_shared<engine::MemoryPrefs>());
    // Bootstrap is given the address of this local, so it must outlive the services' use of it;
    // the pointer is cleared again before main returns.
    ExampleSaveData saveData;
    VQCore::Bootstrap::SetSaveDataDelegate(&saveData);
    // Declared outside the block that owns the world. The early returns inside that block
    // therefore also destroy the world and its renderer first, and the window after them.
    std::unique_ptr<engine::SdlWindow> window;
    // A non-owning view of the backend, which the render system owns once it is moved there. It is
    // valid only while the world lives, and null means nothing is drawn.
    engine::gl::GlRenderBackend* backend = nullptr;
    {
        auto world = std::make_unique<engine::World>();
        if (!options.screenshot.empty())
        {
            std::string error;
            engine::SdlWindow::Settings settings;
            settings.title = "Tournament";
            settings.width = 800;
            settings.height = 600;
            window = engine::SdlWindow::Open(settings, &error);
            // The backend is tried only when the window opened. Both steps report into the same
            // string, so the message below belongs to whichever of them failed.
            auto created =
                window ? engine::gl::GlRenderBackend::Create(engine::gl::FontAtlas::DEFAULT_FONT_PATH, &error)
                       : nullptr;
            if (created == nullptr)
            {
                std::fprintf(stderr, "cannot draw: %s\n", error.c_str());
                return 1;
            }
            // Taken before the move on the next line, which leaves the unique pointer empty.
            backend = created.get();
            world->System<engine::RenderSystem>().SetBackend(std::move(created));
            engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
            cameraObject->SetTag("MainCamera");
            cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(
                engine::Color(0.1f, 0.12f, 0.2f));
        }
        // Seeded before the field is set up and before the first points are rolled, so that the
        // seed is in force for all of the rounds.
        engine::Random::InitState(options.seed);
        engine::GameObject::Create("Bootstrap")->AddComponent<VQCore::Bootstrap>();
        // Gives Bootstrap a frame before the tournament manager is created and the store is first
        // used.
        world->Step(FRAME);

        auto* tournaments = engine::GameObject::Create("Tournaments")->AddComponent<TournamentManagerBase>();
        tournaments->SetTournamentBadges({"Bronze", "Silver", "Gold"});
        // The round count and elimination amount are stored before the competitors are set up. An
        // amount of 1 matches the single RemoveCompetitor call after a passed round: five AI
        // racers, then four, then three.
        Tarvo::SetInt(BucketTournaments::CURRENT_TOURNAMENT_FINAL_ROUND, FINAL_ROUND);
        Tarvo::SetInt(BucketTournaments::CURRENT_TOURNAMENT_ELIMINATION_AMOUNT, 1);
        tournaments->SetupCompetitors(FIELD_SIZE);

        auto* canvasObject = engine::GameObject::Create("Canvas");
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE);
        // The same size as the window opened for a screenshot, so there one canvas unit is one
        // pixel.
        scaler->SetReferenceResolution({800.0f, 600.0f});
        engine::Text* title = Label("Title", canvas->transform(), 0.0f, 560.0f);
        title->rectTransform()->SetAnchoredPosition({0.0f, 240.0f});
        MakeRankingWidget(canvas);

        // Update: rounds until the tournament is won (a bounded number of tries).
        bool won = false;
        // Passing every round takes FINAL_ROUND = 3 attempts; the other 17 leave room for lost
        // rounds. The limit guarantees that the program ends even if the player keeps losing.
        for (int attempt = 0; attempt < 20 && !won; ++attempt)
        {
            // Read before the result is handed in, so the line printed after the race names the
            // round that was just run.
            const int round = tournaments->GetCurrentRound();
            title->SetText(
                "Tournament " + std::to_string(Tarvo::GetInt(BucketTournaments::CURRENT_TOURNAMENT_INDEX)) +
                ", round " + std::to_string(round) + " of " + std::to_string(tournaments->GetFinalRound()));
            RankedPlayer* player = engine::GameObject::Create("Player")->AddComponent<RankedPlayer>();
            player->Init("You", true);
            std::vector<RankedPlayer*> field;
            // Kept for the whole round, because the racers carry only a name and the elimination
            // step needs the matching record.
            const std::vector<TournamentCompetitorBase> competitors =
                tournaments->GetCompetitorData<TournamentCompetitorBase>();
            for (const TournamentCompetitorBase& competitor : competitors)
            {
                RankedPlayer* ai =
                    engine::GameObject::Create(competitor.m_competitorName)->AddComponent<RankedPlayer>();
                ai->Init(competitor.m_competitorName, false);
                field.push_back(ai);
            }
            for (int frame = 0; frame < options.framesPerRound; ++frame)
            {
                // The scripted player is a little faster than the field on average.
                player->AddPoints(engine::Random::Range(1, 6));
                for (RankedPlayer* ai : field)
                {
                    ai->AddPoints(engine::Random::Range(0, 6));
                }
                // Stepping after every award lets the ranking follow the race instead of jumping
                // to the final order.
                world->Step(FRAME);
            }

            const std::vector<RankedPlayer*> order = RankingManager::Instance()->SortedPlayers();
            std::string line = "Round " + std::to_string(round) + ":";
            for (size_t i = 0; i < order.size(); ++i)
            {
                line += " " + std::to_string(i + 1) + ". " + order[i]->Name() + " " +
                        std::to_string(order[i]->Points());
            }
            const bool passed = player->GetPosition() < PLACES_THAT_PASS;
            std::printf("%s -> %s\n", line.c_str(), passed ? "through" : "out, new field");
            // Asked before CheckTournamentComplete, so the answer is about the round just run.
            // Nobody is eliminated after a lost round or after the final one.
            if (passed && !tournaments->IsFinalRound())
            {
                // The last AI competitor leaves the field.
                for (auto it = order.rbegin(); it != order.rend(); ++it)
                {
                    if (!(*it)->IsPlayer())
                    {
                        for (const TournamentCompetitorBase& competitor : competitors)
                        {
                            // Goes from the racer back to its record by name; the first record
                            // with that name is the one removed.
                            if (competitor.m_competitorName == (*it)->Name())
                            {
                                tournaments->RemoveCompetitor(competitor);
                                break;
                            }
                        }
                        // Ends the walk after one AI racer, so a round removes at most one
                        // competitor.
                        break;
                    }
                }
            }
            // Runs after every round, lost ones included, and after the elimination above. Its
            // first argument says the round was lost, and its result ends the loop once the
            // tournament is won.
            won = tournaments->CheckTournamentComplete<TournamentCompetitorBase>(!passed, true);
            // After a win with a screenshot wanted, the racers stay alive so the drawn ranking
            // still shows them. In every other case they are destroyed, and a frame passes before
            // the next field is created.
            if (!won || options.screenshot.empty())
            {
                engine::Object::Destroy(player->gameObject());
                for (RankedPlayer* ai : field)
                {
                    engine::Object::Destroy(ai->gameObject());
                }
                world->Step(FRAME);
            }
        }
        if (won)
        {
            // Without a badge the title reads "Tournament won: no badge".
            title->SetText("Tournament won: " + tournaments->GetPlayersCurrentBadge().value_or("no") +
                           " badge");
        }
        std::printf("%s\n", won ? "Tournament 0 won" : "Tournament not won");
        // The fallback of -1 keeps "none beaten yet" apart from index 0, which is a real
        // tournament.
        std::printf("Current tournament %d, highest beaten %d\n",
                    Tarvo::GetInt(BucketTournaments::CURRENT_TOURNAMENT_INDEX, 0),
                    Tarvo::GetInt(BucketTournaments::HIGHEST_BEATEN_TOURNAMENT_INDEX, -1));

        // Draw: the last frame, read back before the swap.
        if (backend != nullptr)
        {
            // The title may have changed since the last step, so one more frame is drawn before
            // the pixels are read.
            world->Step(FRAME);
            std::vector<uint8_t> rgba;
            int width = 0;
            int height = 0;
            std::string error;
            if (!backend->ReadPixels(rgba, width, height) ||
                !engine::gl::Screenshot::WritePng(options.screenshot, width, height, rgba, &error))
            {
                std::fprintf(stderr, "cannot write %s: %s\n", options.screenshot.c_str(), error.c_str());
                return 1;
            }
            window->SwapBuffers();
        }

        // Unload: the world (and its renderer) before the window, then the services.
        world.reset();
    }
    window.reset();
    Gantry::Reset();
    // Cleared while saveData still exists, so Bootstrap is not left with a pointer to a dead
    // local.
    VQCore::Bootstrap::SetSaveDataDelegate(nullptr);
    engine::PlayerPrefs::SetStorage(nullptr);
    // Losing the tournament is not a failure: the exit code is 0 either way, 1 is for drawing or
    // writing errors and 2 for bad arguments.
    return 0;
}
