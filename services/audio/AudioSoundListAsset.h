#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/ScriptableObject.h"
#include "services/audio/AudioSoundList.h"

namespace VQAudio {

// The project's named sounds as a content asset (content/resources/Audio/SoundList.json): one
// AudioClipReference field per sound, named as in AudioSoundList; a sound left out plays nothing.
class AudioSoundListAsset : public engine::ScriptableObject
{
public:
    AudioSoundList soundList() const;

    static void Reflect(engine::TypeBuilder<AudioSoundListAsset>& type);

private:
    AudioClipReference Example;
    AudioClipReference ButtonPositive;
    AudioClipReference ButtonNegative;
    AudioClipReference AutoButton;
    AudioClipReference MusicMain;
    AudioClipReference MusicMenu;
    AudioClipReference UpgradeButton;
    AudioClipReference Talk;
    AudioClipReference NewRecord;
    AudioClipReference PrizeBoxCoins;
    AudioClipReference PrizeBoxTopReward;
    AudioClipReference PrizeBoxKeyUnlocked;
    AudioClipReference ProgressRewardTargetHit;
    AudioClipReference CoinWidgetTallyUp;
    AudioClipReference CoinWidgetTallyDown;
};

} // namespace VQAudio
