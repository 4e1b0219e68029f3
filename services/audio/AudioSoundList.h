/*
 * A plain value with one clip reference per sound, which AudioSoundListAsset::soundList() fills
 * from content and AudioManager can keep a copy of. A new sound needs a field here and in the
 * asset, plus a line in soundList() and in Reflect.
 */
#pragma once

#include "services/audio/AudioClipReference.h"

namespace VQAudio {

// The project's named sounds. A reference without a clip plays nothing.
struct AudioSoundList
{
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
