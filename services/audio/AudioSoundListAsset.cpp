/*
 * Turns the sound list asset into the plain AudioSoundList that the audio code reads. Reflect ties
 * each content field to a private member, and soundList() copies those members into a fresh list,
 * so the two functions and both sets of fields have to be kept in step by hand.
 */
#include "services/audio/AudioSoundListAsset.h"

#include "engine/content/TypeRegistry.h"

namespace VQAudio {

// Returns the list by value, so a caller's copy doesn't change when the asset does. A member left
// out of this copy would stay a default reference, and its sound would be silent even with a clip
// set in content.
AudioSoundList AudioSoundListAsset::soundList() const
{
    AudioSoundList list;
    list.Example = Example;
    list.ButtonPositive = ButtonPositive;
    list.ButtonNegative = ButtonNegative;
    list.AutoButton = AutoButton;
    list.MusicMain = MusicMain;
    list.MusicMenu = MusicMenu;
    list.UpgradeButton = UpgradeButton;
    list.Talk = Talk;
    list.NewRecord = NewRecord;
    list.PrizeBoxCoins = PrizeBoxCoins;
    list.PrizeBoxTopReward = PrizeBoxTopReward;
    list.PrizeBoxKeyUnlocked = PrizeBoxKeyUnlocked;
    list.ProgressRewardTargetHit = ProgressRewardTargetHit;
    list.CoinWidgetTallyUp = CoinWidgetTallyUp;
    list.CoinWidgetTallyDown = CoinWidgetTallyDown;
    return list;
}

// The strings are the field names that content uses. Changing one without changing the content
// leaves that sound unset.
void AudioSoundListAsset::Reflect(engine::TypeBuilder<AudioSoundListAsset>& type)
{
    type.Base<engine::ScriptableObject>();
    type.Field("Example", &AudioSoundListAsset::Example);
    type.Field("ButtonPositive", &AudioSoundListAsset::ButtonPositive);
    type.Field("ButtonNegative", &AudioSoundListAsset::ButtonNegative);
    type.Field("AutoButton", &AudioSoundListAsset::AutoButton);
    type.Field("MusicMain", &AudioSoundListAsset::MusicMain);
    type.Field("MusicMenu", &AudioSoundListAsset::MusicMenu);
    type.Field("UpgradeButton", &AudioSoundListAsset::UpgradeButton);
    type.Field("Talk", &AudioSoundListAsset::Talk);
    type.Field("NewRecord", &AudioSoundListAsset::NewRecord);
    type.Field("PrizeBoxCoins", &AudioSoundListAsset::PrizeBoxCoins);
    type.Field("PrizeBoxTopReward", &AudioSoundListAsset::PrizeBoxTopReward);
    type.Field("PrizeBoxKeyUnlocked", &AudioSoundListAsset::PrizeBoxKeyUnlocked);
    type.Field("ProgressRewardTargetHit", &AudioSoundListAsset::ProgressRewardTargetHit);
    type.Field("CoinWidgetTallyUp", &AudioSoundListAsset::CoinWidgetTallyUp);
    type.Field("CoinWidgetTallyDown", &AudioSoundListAsset::CoinWidgetTallyDown);
}

} // namespace VQAudio

ENGINE_REGISTER_ASSET(VQAudio::AudioSoundListAsset);
