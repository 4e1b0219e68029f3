#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "services/MonoSingleton.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VQGameplay {

// Ghost runs: records a moving object's pose at a fixed rate with event bits and metadata, writes
// each finished recording as a JSON file (the record serializer's text of a GhostData) into the
// data folder's "GhostData/", and loads a level's recordings back (from there, or shipped with the
// content under "resources/GhostData/"), ordered by time, by length or at random.
//
// Files are named "Track_l" + level id + "_g" + number + ".bytes". A level id (and a file name
// passed to LoadGhostData) may hold only letters, digits, "_", "." and "-", no "..", and at most
// MAX_ID_LENGTH characters; anything else is refused with a log line, so no name built from input
// reaches outside the folder. A recording never replaces an existing file: it is written to a
// temporary file and linked under the first free number.
class GhostManager : public MonoSingleton<GhostManager>
{
public:
    static constexpr const char* FILE_EXTENSION = ".bytes";
    static constexpr const char* STORE_PATH = "GhostData/";
    static constexpr const char* RECORDING_FILE_NAME = "Track";
    static constexpr size_t MAX_ID_LENGTH = 64;
    // Recording numbers probed per level at most.
    static constexpr int MAX_RECORDINGS = 100000;

    struct Metadata
    {
        int32_t key = 0;
        engine::Vector3 vector3Value;
        int32_t integerValue = 0;
        float floatValue = 0.0f;

        Metadata() = default;
        Metadata(int32_t k, const engine::Vector3& value) : key(k), vector3Value(value) {}
        Metadata(int32_t k, int32_t value) : key(k), integerValue(value) {}
        Metadata(int32_t k, float value) : key(k), floatValue(value) {}
        Metadata(int32_t k, int32_t integer, float number, const engine::Vector3& vector)
            : key(k), vector3Value(vector), integerValue(integer), floatValue(number)
        {}

        static void Reflect(engine::TypeBuilder<Metadata>& type);
    };

    struct Frame
    {
        engine::Vector3 position;
        engine::Quaternion rotation;
        // Bit n set when event n (0 to 31) was recorded since the previous sample.
        uint32_t events = 0;
        std::vector<Metadata> metadata;

        static void Reflect(engine::TypeBuilder<Frame>& type);
    };

    struct GhostData
    {
        std::string m_fileName;       // without extension
        float m_recordingTime = 0.0f; // seconds from start to finish
        float m_frameRate = 0.0f;     // samples per second
        std::vector<Frame> m_frames;  // the first is the start pose

        static void Reflect(engine::TypeBuilder<GhostData>& type);
    };

    enum class CompareType
    {
        TIME = 0,   // shortest recording time first
        FRAMES = 1, // most frames first
        RANDOM = 2,
    };

    static void Reflect(engine::TypeBuilder<GhostManager>& type);

    void StartRecording(const engine::Vector3& pos, const engine::Quaternion& rot);
    // Call every frame while running: writes at most one sample per call, when one is due.
    void Record(const engine::Vector3& pos, const engine::Quaternion& targetRotation);
    void PauseRecording() { m_paused = true; }
    void ResumeRecording() { m_paused = false; }
    // Saves the recording under the level id and stops recording; false (logged) when not
    // recording, the id is refused or the file could not be written.
    bool FinishRecording(const std::string& id);

    // Queued for the next sample; ignored while not recording.
    void RecordEvent(int recordedEvent);
    void AddMetadata(int key, const engine::Vector3& value);
    void AddMetadata(int key, float value);
    void AddMetadata(int key, int value);

    // Replaces the loaded list with every recording of the level that loads (numbers 0, 1, ... up
    // to the first missing one), ordered by compareType; returns their number.
    int BuildFileNamesForLevel(const std::string& levelID, CompareType compareType = CompareType::RANDOM);
    int GetNumLoadedRecordings() const { return static_cast<int>(m_loadedGhostFiles.size()); }
    // Null outside the loaded list.
    const GhostData* GetGhostData(int index) const;
    std::optional<GhostData> GetAndRemoveGhostData(int index = 0);
    // One recording by file name (without extension); not added to the list. A missing, oversized
    // or unreadable file, or one whose numbers are not finite, logs "Cannot open file.".
    std::optional<GhostData> LoadGhostData(const std::string& fileName) const;

    // Recordings 0, 1, ... present before the first missing number; -1 for a refused id.
    int FileCount(const std::string& id) const;
    // The name the next recording of the level takes; empty for a refused id.
    std::string NextFileName(const std::string& id) const;
    static std::string GhostFileName(const std::string& id, int ghostNum);
    static bool GhostFileExists(const std::string& id, int ghostNum);

    // The folder recordings are written to and read from first: the data folder's "GhostData/".
    static std::string GhostFolder();
    // Recordings shipped with the game: the content folder's "resources/GhostData/"; empty without
    // content. Read when a recording is not in GhostFolder().
    static std::string ShippedFolder();
    // The file of an existing recording (GhostFolder() first, then ShippedFolder()); empty when
    // there is none or the name is refused.
    static std::string RecordingPath(const std::string& fileName);
    // Letters, digits, "_", "." and "-", no "..", at most MAX_ID_LENGTH characters.
    static bool IsValidId(std::string_view id);

    static bool RubberBandingOnPlay() { return Exist() && Instance()->m_useRubberBandingOnPlay; }

    bool IsRecording() const { return m_record; }
    float frameRate() const { return m_frameRate; }
    void SetFrameRate(float rate) { m_frameRate = rate; }
    void SetUseRubberBandingOnPlay(bool value) { m_useRubberBandingOnPlay = value; }
    const std::vector<Frame>& recordedFrames() const { return m_ghostDataList; }

protected:
    void Init() override { m_record = false; }

private:
    float LevelTime() const;
    uint32_t EncodeEvents();
    void WriteFrame(const engine::Vector3& pos, const engine::Quaternion& rot, uint32_t events);
    bool Save(const std::string& id);

    float m_frameRate = 30.0f;
    bool m_useRubberBandingOnPlay = false;

    bool m_record = false;
    bool m_paused = false;
    std::vector<int> m_pendingEvents;
    std::vector<Metadata> m_pendingMetadata;
    std::vector<Frame> m_ghostDataList;
    float m_nextFrameTime = 0.0f;
    float m_frameDuration = 0.0f;
    float m_finishingTime = -1.0f;
    float m_recordingStartTime = 0.0f;

    std::vector<GhostData> m_loadedGhostFiles;
};

} // namespace VQGameplay
