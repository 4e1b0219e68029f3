/*
 * Checks how clips are made: from float samples, from WAV files, and from JSON assets in a content
 * folder, along with mixers and prefabs that load the same way. The WAV files are built byte by
 * byte here, so the expected sample values follow from the integers written. Content tests write
 * their files into a temporary folder that the fixture has mounted for its World, and then load
 * them by resource path. Direct loading reports failure through a null result and an error string,
 * content loading by throwing ContentError.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Appends the low byte first, as WAV requires, whatever the byte order of the machine.
void Put16(std::string& out, uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}
// Writes the low half first through Put16, so 24000 (0x5DC0) becomes the bytes C0 5D 00 00.
void Put32(std::string& out, uint32_t value)
{
    Put16(out, static_cast<uint16_t>(value & 0xffff));
    Put16(out, static_cast<uint16_t>(value >> 16));
}

// A 16-bit PCM WAV file.
void WriteWav(const std::filesystem::path& path, int channels, int rate, const std::vector<int16_t>& samples)
{
    // The samples are encoded first because both the RIFF header and the data chunk header need
    // their size in bytes.
    std::string data;
    // The cast to unsigned keeps the two's complement bits: -8192 becomes 0xE000 and is written as
    // 00 E0.
    for (int16_t sample : samples)
        Put16(data, static_cast<uint16_t>(sample));
    std::string file = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the fmt chunk with
    // its header, 8 for the data chunk header, then the samples.
    Put32(file, static_cast<uint32_t>(36 + data.size()));
    file += "WAVEfmt ";
    // Size of the fmt body, the six fields below: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put32(file, 16);
    Put16(file, 1); // PCM
    Put16(file, static_cast<uint16_t>(channels));
    Put32(file, static_cast<uint32_t>(rate));
    // Bytes per second at two bytes a sample; mono at 24000 Hz gives 48000. The next field is the
    // bytes in one frame, and after it come the bits in one sample.
    Put32(file, static_cast<uint32_t>(rate * channels * 2));
    Put16(file, static_cast<uint16_t>(channels * 2));
    Put16(file, 16);
    file += "data";
    Put32(file, static_cast<uint32_t>(data.size()));
    file += data;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode stops a platform from rewriting sample bytes that look like line ends. The
    // unnamed stream closes at the end of the statement, so the file is complete before a test
    // loads it.
    std::ofstream(path, std::ios::binary) << file;
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(AudioClip, AGeneratedClipKnowsItsLength)
{
    // 48001 floats in two channels make 24000 whole frames, which is one second at 24000 Hz.
    auto clip = AudioClip::Create("tone", 2, 24000, std::vector<float>(24000 * 2 + 1, 0.0f));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 24000); // the odd sample is dropped
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    // Three channels, or a rate of zero, give null instead of a clip.
    EXPECT_EQ(AudioClip::Create("bad", 3, 48000, {}), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 1, 0, {}), nullptr);
}

TEST(AudioClip, AWavIsConvertedToFloatKeepingItsRateAndLength)
{
    TempDir dir;
    // 0.1 s of a constant half-scale mono signal at 24 kHz.
    WriteWav(dir.path() / "half.wav", 1, 24000, std::vector<int16_t>(2400, 16384));
    std::string error;
    auto clip = AudioClip::LoadWav((dir.path() / "half.wav").string(), &error);
    ASSERT_NE(clip, nullptr) << error;
    // Loaded directly, a clip is named after its file without the extension.
    EXPECT_EQ(clip->name(), "half");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 24000);
    EXPECT_EQ(clip->samples(), 2400);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    // 16384 / 32768 = 0.5. Looking at both ends shows that the conversion covers the whole clip.
    EXPECT_FLOAT_EQ(clip->data()->samples.front(), 0.5f);
    EXPECT_FLOAT_EQ(clip->data()->samples.back(), 0.5f);
}

TEST(AudioClip, AStereoWavStaysStereo)
{
    TempDir dir;
    std::vector<int16_t> samples;
    for (int i = 0; i < 4800; ++i)
    {
        samples.push_back(8192);
        samples.push_back(-8192);
    }
    WriteWav(dir.path() / "wide.wav", 2, 48000, samples);
    std::string error;
    auto clip = AudioClip::LoadWav((dir.path() / "wide.wav").string(), &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 4800);
    // Samples are interleaved, so index 200 is the left side of frame 100 and 201 its right side;
    // 8192 / 32768 = 0.25.
    EXPECT_NEAR(clip->data()->samples[200], 0.25f, 1e-3f);
    EXPECT_NEAR(clip->data()->samples[201], -0.25f, 1e-3f);
}

TEST(AudioClip, AFileThatIsNotAWavIsAnError)
{
    TempDir dir;
    WriteText(dir.path() / "noise.wav", "this is not a sound");
    std::string error;
    EXPECT_EQ(AudioClip::LoadWav((dir.path() / "noise.wav").string(), &error), nullptr);
    EXPECT_FALSE(error.empty());
    // Emptied so that the second check can't pass on the text left by the first failure.
    error.clear();
    EXPECT_EQ(AudioClip::LoadWav((dir.path() / "missing.wav").string(), &error), nullptr);
    EXPECT_FALSE(error.empty());
}

// Mounts a fresh folder for each test. m_dir is declared before m_world, so it is built first and
// destroyed last, and the folder outlives the world that has it mounted.
class AudioContentTest : public ::testing::Test
{
protected:
    void SetUp() override { ContentDatabase::Mount(m_world, m_dir.path().string()); }
    TempDir m_dir;
    World m_world;
};

TEST_F(AudioContentTest, AClipAssetLoadsItsWavFromTheContentFolder)
{
    WriteWav(m_dir.path() / "sounds/click.wav", 1, 48000, std::vector<int16_t>(480, 0));
    WriteText(m_dir.path() / "resources/Sounds/Click.json",
              R"({"asset": "engine::AudioClip", "fields": {"m_file": "sounds/click.wav"}})");
    // The resource path leaves out the "resources" folder and the ".json" ending, while m_file
    // inside the asset starts from the mounted folder itself.
    auto clip = Resources::Load<AudioClip>("Sounds/Click");
    ASSERT_NE(clip, nullptr);
    // The name comes from the asset, with its capital C, and not from click.wav.
    EXPECT_EQ(clip->name(), "Click");
    EXPECT_EQ(clip->samples(), 480);
    EXPECT_FLOAT_EQ(clip->length(), 0.01f);
}

TEST_F(AudioContentTest, AMissingOrOutsideWavIsAContentErrorNamingIt)
{
    WriteText(m_dir.path() / "resources/Sounds/Gone.json",
              R"({"asset": "engine::AudioClip", "fields": {"m_file": "sounds/gone.wav"}})");
    WriteText(m_dir.path() / "resources/Sounds/Out.json",
              R"({"asset": "engine::AudioClip", "fields": {"m_file": "../out.wav"}})");
    try
    {
        Resources::Load<AudioClip>("Sounds/Gone");
        FAIL() << "no error";
    } catch (const ContentError& error)
    {
        // The error points at the WAV that could not be loaded, and its problem text names the
        // asset that asked for it.
        EXPECT_NE(error.file().find("sounds/gone.wav"), std::string::npos) << error.what();
        EXPECT_NE(error.problem().find("\"Gone\""), std::string::npos) << error.what();
    }
    EXPECT_THROW(Resources::Load<AudioClip>("Sounds/Out"), ContentError);
}

TEST_F(AudioContentTest, AMixerAssetAndARoutedSourceLoadFromContent)
{
    WriteText(m_dir.path() / "resources/Audio/Mixer.json", R"({"asset": "engine::AudioMixer", "fields": {
        "m_groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": -6}],
        "m_exposedParameters": [{"name": "MusicVolume", "group": "Music"}],
        "m_snapshots": [{"name": "All"}, {"name": "None", "volumes": [{"group": "Master", "volume": -80}]}],
        "m_startSnapshot": "None"}})");
    WriteText(m_dir.path() / "resources/Prefabs/Radio.json", R"({"objects": [{"id": 1, "name": "Radio",
        "components": [{"type": "engine::AudioSource", "id": 2, "fields": {
            "m_outputMixer": {"asset": "Audio/Mixer"}, "m_outputGroup": "Music",
            "m_volume": 0.5, "m_loop": true, "m_playOnAwake": false}}]}]})");
    auto mixer = Resources::Load<AudioMixer>("Audio/Mixer");
    ASSERT_NE(mixer, nullptr);
    // The start snapshot is already in force after loading. It lists Master alone, so Master drops
    // to -80 while Music keeps the -6 of its own definition.
    EXPECT_EQ(mixer->currentSnapshot()->name(), "None");
    EXPECT_EQ(mixer->FindGroup("Master")->volume(), -80.0f);
    float music = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", music));
    EXPECT_EQ(music, -6.0f);

    AudioSource* radio = Instantiate(Resources::Load<AudioSource>("Prefabs/Radio"));
    ASSERT_NE(radio, nullptr);
    // The same group object, not an equal copy: the prefab's reference leads to the mixer loaded
    // above.
    EXPECT_EQ(radio->outputAudioMixerGroup(), mixer->FindGroup("Music"));
    EXPECT_FLOAT_EQ(radio->volume(), 0.5f);
    EXPECT_TRUE(radio->loop());
    EXPECT_FALSE(radio->isPlaying());
}

TEST_F(AudioContentTest, ABrokenMixerIsAContentError)
{
    WriteText(m_dir.path() / "resources/Audio/Bad.json", R"({"asset": "engine::AudioMixer", "fields": {
        "m_groups": [{"name": "Master"}, {"name": "Music", "parent": "Muzak"}]}})");
    try
    {
        Resources::Load<AudioMixer>("Audio/Bad");
        FAIL() << "no error";
    } catch (const ContentError& error)
    {
        // A path into the JSON: index 1 is the second group, whose parent "Muzak" is not defined.
        // AudioMixer::Create reports the same place without the "/fields" in front.
        EXPECT_EQ(error.location(), "/fields/m_groups/1/parent") << error.what();
    }
}

} // namespace
