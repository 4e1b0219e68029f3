/*
 * Samples a moving object's pose into an in-memory frame list, stores the finished list as a
 * numbered JSON file, and reads such files back into a second, separate list. StartRecording,
 * repeated Record calls and FinishRecording run in that order, while events and metadata wait in
 * queues until WriteFrame moves them into the next sample. Reading goes through RecordingPath,
 * which looks in the data folder before the shipped one. The two lists meet only on disk: a saved
 * run joins the loaded list when BuildFileNamesForLevel runs again.
 */
#include "template/competition/GhostManager.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/JsonUtility.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace VQGameplay {

namespace {

// Compares plain ASCII ranges instead of calling isalnum, so the locale has no say and bytes
// outside ASCII are refused.
bool IsIdCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

// Makes refused input fit for a log line: at most MAX_ID_LENGTH characters are shown and each one
// outside the id set becomes "?", so a line break in an id cannot split the log. For example a/b
// is shown as "a?b".
std::string Quoted(std::string_view text)
{
    std::string shown;
    for (char c : text.substr(0, GhostManager::MAX_ID_LENGTH))
    {
        shown += IsIdCharacter(c) ? c : '?';
    }
    return "\"" + shown + (text.size() > GhostManager::MAX_ID_LENGTH ? "...\"" : "\"");
}

bool CheckId(const std::string& id)
{
    if (GhostManager::IsValidId(id))
    {
        return true;
    }
    engine::Log::Warning("Ghost level id refused: " + Quoted(id) +
                         " (letters, digits, \"_\", \".\" and \"-\" only, no \"..\")");
    return false;
}

std::string ErrorText(int error)
{
    return std::strerror(error);
}

// Writes all of text to a new file at path, which must not exist yet.
// `taken`: the path already named a file, and nothing was created.
bool WriteNewFile(const std::string& path, const std::string& text, std::string& error, bool& created,
                  bool* taken = nullptr)
{
    created = false;
    // O_EXCL makes the existence check and the creation one step, so two writers cannot both
    // create the same path.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        // errno is copied at once because later library calls may overwrite it.
        const int openError = errno;
        if (taken != nullptr)
        {
            *taken = openError == EEXIST;
        }
        error = ErrorText(openError) + "\n Cannot create file.";
        return false;
    }
    // From here on a failure leaves a partial file behind; the caller sees created and removes it.
    created = true;
    size_t written = 0;
    // write may accept fewer bytes than asked, so the loop goes on from the count reached so far.
    while (written < text.size())
    {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0)
        {
            // A signal interrupted the call before anything was written; the same range is tried
            // again.
            if (errno == EINTR)
            {
                continue;
            }
            // The text is built before close, which could change errno.
            error = ErrorText(errno) + "\n Cannot write to file.";
            ::close(fd);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
    {
        error = ErrorText(errno) + "\n Cannot write to file.";
        return false;
    }
    return true;
}

// What link() answers where the file system has no hard links at all.
bool NoLinksHere(int error)
{
    return error == EMLINK || error == EPERM || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

// Checks every floating-point value of a recording, down to each metadata entry; a single NaN or
// infinity rejects the whole recording. The integer fields cannot hold such values and are not
// looked at.
bool AllFinite(const GhostManager::GhostData& data)
{
    const auto finite = [](const engine::Vector3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    if (!std::isfinite(data.m_recordingTime) || !std::isfinite(data.m_frameRate))
    {
        return false;
    }
    for (const GhostManager::Frame& frame : data.m_frames)
    {
        const engine::Quaternion& q = frame.rotation;
        if (!finite(frame.position) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) ||
            !std::isfinite(q.w))
        {
            return false;
        }
        for (const GhostManager::Metadata& entry : frame.metadata)
        {
            if (!finite(entry.vector3Value) || !std::isfinite(entry.floatValue))
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace

void GhostManager::Metadata::Reflect(engine::TypeBuilder<Metadata>& type)
{
    type.Field("key", &Metadata::key);
    type.Field("vector3Value", &Metadata::vector3Value);
    type.Field("integerValue", &Metadata::integerValue);
    type.Field("floatValue", &Metadata::floatValue);
}

void GhostManager::Frame::Reflect(engine::TypeBuilder<Frame>& type)
{
    type.Field("position", &Frame::position);
    type.Field("rotation", &Frame::rotation);
    type.Field("events", &Frame::events);
    type.Field("metadata", &Frame::metadata);
}

// These strings are the field names used for the saved JSON, so renaming one breaks the match with
// recordings already on disk.
void GhostManager::GhostData::Reflect(engine::TypeBuilder<GhostData>& type)
{
    type.Field("m_fileName", &GhostData::m_fileName);
    type.Field("m_recordingTime", &GhostData::m_recordingTime);
    type.Field("m_frameRate", &GhostData::m_frameRate);
    type.Field("m_frames", &GhostData::m_frames);
}

// Only the two settings are listed; the recording state and the loaded list stay out of the
// reflected data.
void GhostManager::Reflect(engine::TypeBuilder<GhostManager>& type)
{
    type.template Base<engine::Behaviour>();
    type.Field("m_frameRate", &GhostManager::m_frameRate);
    type.Field("m_useRubberBandingOnPlay", &GhostManager::m_useRubberBandingOnPlay);
}

float GhostManager::LevelTime() const
{
    return engine::Time::timeSinceLevelLoad();
}

void GhostManager::StartRecording(const engine::Vector3& pos, const engine::Quaternion& rot)
{
    // Written as a negated comparison so that NaN is refused too. Zero would make the frame
    // duration below infinite, and an infinite rate would make it zero.
    if (!(m_frameRate > 0.0f) || !std::isfinite(m_frameRate))
    {
        engine::Log::Warning("Ghost recording needs a positive frame rate, not " +
                             std::to_string(m_frameRate));
        m_record = false;
        return;
    }
    // The queues are emptied before the first WriteFrame, so leftovers from an earlier run cannot
    // end up in the start pose.
    m_ghostDataList.clear();
    m_pendingEvents.clear();
    m_pendingMetadata.clear();
    m_frameDuration = 1.0f / m_frameRate;
    WriteFrame(pos, rot, 0);
    m_record = true;
    m_paused = false;
    m_finishingTime = -1.0f;
    // Frame 0 was just written for time 0, so the next one is due a full duration later: about
    // 0.033 s at 30 samples per second.
    m_nextFrameTime = m_frameDuration;
    m_recordingStartTime = LevelTime();
}

void GhostManager::Record(const engine::Vector3& pos, const engine::Quaternion& targetRotation)
{
    if (!m_record || m_paused)
    {
        return;
    }
    const float elapsed = LevelTime() - m_recordingStartTime;
    // Example at 30 samples per second with calls at 0.02, 0.04, 0.06 and 0.08 s: the calls at
    // 0.04 and 0.08 write, because the due times are 0.033 and then 0.067.
    if (m_nextFrameTime < elapsed)
    {
        WriteFrame(pos, targetRotation, EncodeEvents());
        // Advances from the due time and not from elapsed, so a late call does not shift the later
        // samples. After a long frame the overdue samples follow one per call.
        m_nextFrameTime += m_frameDuration;
    }
}

bool GhostManager::FinishRecording(const std::string& id)
{
    if (!m_record)
    {
        return false;
    }
    // Must be set before Save, which copies it into the file as the recording time.
    m_finishingTime = LevelTime() - m_recordingStartTime;
    const bool saved = Save(id);
    // Cleared even when saving failed, so a second call returns false. The frames stay readable
    // through recordedFrames until the next StartRecording.
    m_record = false;
    return saved;
}

// Pausing does not clear m_record, so events raised during a pause are still queued and go into
// the first sample after it.
void GhostManager::RecordEvent(int recordedEvent)
{
    if (m_record)
    {
        m_pendingEvents.push_back(recordedEvent);
    }
}

// Each overload sets one value field and leaves the others at their defaults. The entry does not
// note which one was set, so the reader has to know it from the key; repeated keys are kept as
// separate entries.
void GhostManager::AddMetadata(int key, const engine::Vector3& value)
{
    if (m_record)
    {
        m_pendingMetadata.emplace_back(key, value);
    }
}

void GhostManager::AddMetadata(int key, float value)
{
    if (m_record)
    {
        m_pendingMetadata.emplace_back(key, value);
    }
}

void GhostManager::AddMetadata(int key, int value)
{
    if (m_record)
    {
        m_pendingMetadata.emplace_back(key, static_cast<int32_t>(value));
    }
}

// Folds the queued events into one bit mask and empties the queue. Events 1 and 3 give 2 | 8 = 10;
// an event queued twice sets its bit once, so neither count nor order survives.
uint32_t GhostManager::EncodeEvents()
{
    uint32_t bits = 0;
    for (int recordedEvent : m_pendingEvents)
    {
        // The mask keeps the shift within 0 to 31, since shifting a 32-bit value by 32 or more is
        // undefined. Event 33 therefore lands on bit 1.
        bits |= 1u << (static_cast<unsigned>(recordedEvent) & 31u);
    }
    m_pendingEvents.clear();
    return bits;
}

void GhostManager::WriteFrame(const engine::Vector3& pos, const engine::Quaternion& rot, uint32_t events)
{
    Frame frame;
    frame.position = pos;
    frame.rotation = rot;
    frame.events = events;
    frame.metadata = std::move(m_pendingMetadata);
    // A moved-from vector is valid but its contents are unspecified, so it is cleared explicitly
    // before new entries are queued.
    m_pendingMetadata.clear();
    m_ghostDataList.push_back(std::move(frame));
}

bool GhostManager::Save(const std::string& id)
{
    if (!CheckId(id))
    {
        return false;
    }
    // Checked first because GhostFolder would otherwise return a relative path and the file would
    // go under the working directory.
    if (engine::Application::persistentDataPath().empty())
    {
        engine::Log::Error("Ghost recording not saved: no data folder\n Cannot create file.");
        return false;
    }
    const std::string folder = GhostFolder();
    std::error_code folderError;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, folderError);
    if (folderError)
    {
        engine::Log::Error(folderError.message() + "\n Cannot create file.");
        return false;
    }

    GhostData data;
    data.m_recordingTime = m_finishingTime;
    data.m_frameRate = m_frameRate;
    data.m_frames = m_ghostDataList;
    // The id passed CheckId above, so this is not -1. Shipped recordings count as well: with
    // numbers 0 and 1 shipped and none recorded, the first new file gets number 2.
    int number = FileCount(id);
    // The process id keeps two running games from sharing a temporary file, and the different
    // ending keeps it from being taken for a recording.
    std::string temporary =
        folder + "." + RECORDING_FILE_NAME + "_l" + id + ".tmp" + std::to_string(::getpid());
    for (; number < MAX_RECORDINGS; ++number)
    {
        // The name is part of the JSON, so the text has to be built again for each number tried.
        data.m_fileName = GhostFileName(id, number);
        std::string error;
        const std::optional<std::string> text = engine::JsonUtility::ToJson(data, false, &error);
        if (!text)
        {
            engine::Log::Error(error + "\n Cannot write to file.");
            return false;
        }
        const std::string path = folder + data.m_fileName + FILE_EXTENSION;
        engine::Log::Info(path);
        bool created = false;
        // Left behind only by a run that died mid-write with this process id.
        ::unlink(temporary.c_str());
        if (!WriteNewFile(temporary, *text, error, created))
        {
            if (created)
            {
                ::unlink(temporary.c_str());
            }
            engine::Log::Error(error);
            return false;
        }
        // link never replaces an existing file: a clash with another writer takes the next number.
        const int linked = ::link(temporary.c_str(), path.c_str());
        // Saved before unlink, which may overwrite errno. Removing the temporary name leaves the
        // data in place when the link succeeded, as both names refer to the same file.
        const int linkError = errno;
        ::unlink(temporary.c_str());
        if (linked == 0)
        {
            return true;
        }
        if (NoLinksHere(linkError))
        {
            // A file system without links (a browser's): the file is made in place, still never
            // over another one; a crash mid-write can leave it short, and a short file reads as
            // broken and is skipped.
            bool taken = false;
            if (WriteNewFile(path, *text, error, created, &taken))
            {
                return true;
            }
            if (taken)
            {
                // Another writer got this number first; the loop moves on to the next one.
                continue;
            }
            if (created)
            {
                ::unlink(path.c_str());
            }
            engine::Log::Error(error);
            return false;
        }
        // EEXIST falls through to the next number. With files 0 to 2 present the loop starts at 3,
        // and if another writer takes 3 meanwhile, the recording becomes number 4.
        if (linkError != EEXIST)
        {
            engine::Log::Error(ErrorText(linkError) + "\n Cannot create file.");
            return false;
        }
    }
    engine::Log::Error("Ghost recording not saved: no free number for " + Quoted(id) +
                       "\n Cannot create file.");
    return false;
}

int GhostManager::BuildFileNamesForLevel(const std::string& levelID, CompareType compareType)
{
    // Cleared before the id is checked, so a refused id leaves an empty list: FileCount gives -1,
    // the loop does not run and the result is 0.
    m_loadedGhostFiles.clear();
    const int count = FileCount(levelID);
    for (int number = 0; number < count; ++number)
    {
        // A file that fails to load is skipped, so an index in the list can differ from the
        // recording number; m_fileName holds the name stored in the file.
        if (std::optional<GhostData> data = LoadGhostData(GhostFileName(levelID, number)))
        {
            m_loadedGhostFiles.push_back(std::move(*data));
        }
    }
    switch (compareType)
    {
    // The comparison needs times without NaN to be a valid ordering, which LoadGhostData ensures.
    // Equal times keep their file number order because the sort is stable.
    case CompareType::TIME:
        std::stable_sort(
            m_loadedGhostFiles.begin(), m_loadedGhostFiles.end(),
            [](const GhostData& a, const GhostData& b) { return a.m_recordingTime < b.m_recordingTime; });
        break;
    case CompareType::FRAMES:
        std::stable_sort(
            m_loadedGhostFiles.begin(), m_loadedGhostFiles.end(),
            [](const GhostData& a, const GhostData& b) { return a.m_frames.size() > b.m_frames.size(); });
        break;
    case CompareType::RANDOM:
        // Shuffles from the back: each round swaps a random entry into slot k - 1 and then leaves
        // that slot alone. The index j has to stay below k to remain inside the list. Lists of
        // zero or one entry skip the loop.
        for (int k = static_cast<int>(m_loadedGhostFiles.size()); k >= 2; --k)
        {
            const int j = engine::Random::Range(0, k);
            std::swap(m_loadedGhostFiles[static_cast<size_t>(k - 1)],
                      m_loadedGhostFiles[static_cast<size_t>(j)]);
        }
        break;
    }
    return GetNumLoadedRecordings();
}

// The pointer refers into the loaded list, so rebuilding the list or removing an entry can
// invalidate it; do not keep it across those calls.
const GhostManager::GhostData* GhostManager::GetGhostData(int index) const
{
    if (index < 0 || index >= GetNumLoadedRecordings())
    {
        return nullptr;
    }
    return &m_loadedGhostFiles[static_cast<size_t>(index)];
}

std::optional<GhostManager::GhostData> GhostManager::GetAndRemoveGhostData(int index)
{
    if (index < 0 || index >= GetNumLoadedRecordings())
    {
        return std::nullopt;
    }
    GhostData data = std::move(m_loadedGhostFiles[static_cast<size_t>(index)]);
    // Later entries move down by one, so repeated calls with index 0 hand out the list in its
    // sorted order.
    m_loadedGhostFiles.erase(m_loadedGhostFiles.begin() + index);
    return data;
}

std::optional<GhostManager::GhostData> GhostManager::LoadGhostData(const std::string& fileName) const
{
    // Used for log lines only; the file itself is found through RecordingPath.
    const std::string resource = std::string(STORE_PATH) + fileName;
    if (!IsValidId(fileName))
    {
        engine::Log::Warning(Quoted(resource) + "\n Cannot open file.");
        return std::nullopt;
    }
    const std::string path = RecordingPath(fileName);
    std::error_code sizeError;
    // The error_code overload does not throw for a missing file or an empty path; both end up as
    // "missing" below.
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    std::ifstream file(path, std::ios::binary);
    std::string reason;
    std::optional<GhostData> data;
    if (path.empty() || sizeError || !file)
    {
        reason = "missing";
    }
    else if (size > engine::JsonUtility::MAX_TEXT_BYTES)
    {
        reason = "larger than " + std::to_string(engine::JsonUtility::MAX_TEXT_BYTES) + " bytes";
    }
    else
    {
        std::ostringstream text;
        text << file.rdbuf();
        data = engine::JsonUtility::FromJson<GhostData>(text.str(), &reason);
        // Parsed data with a non-finite number is dropped whole, so neither the sort nor playback
        // receives it.
        if (data && !AllFinite(*data))
        {
            data.reset();
            reason = "a number is not finite";
        }
    }
    if (!data)
    {
        engine::Log::Warning(resource + " (" + reason + ")\n Cannot open file.");
    }
    return data;
}

int GhostManager::FileCount(const std::string& id) const
{
    if (!CheckId(id))
    {
        return -1;
    }
    int number = 0;
    // Stops at the first gap: with files 0, 1 and 3 the count is 2, and number 3 is not seen until
    // 2 exists.
    while (number < MAX_RECORDINGS && GhostFileExists(id, number))
    {
        ++number;
    }
    return number;
}

std::string GhostManager::NextFileName(const std::string& id) const
{
    const int count = FileCount(id);
    return count < 0 ? std::string() : GhostFileName(id, count);
}

// Builds the name without checking the id. Id "forest" with number 2 gives "Track_lforest_g2".
std::string GhostManager::GhostFileName(const std::string& id, int ghostNum)
{
    return std::string(RECORDING_FILE_NAME) + "_l" + id + "_g" + std::to_string(ghostNum);
}

bool GhostManager::GhostFileExists(const std::string& id, int ghostNum)
{
    return IsValidId(id) && !RecordingPath(GhostFileName(id, ghostNum)).empty();
}

std::string GhostManager::RecordingPath(const std::string& fileName)
{
    if (!IsValidId(fileName))
    {
        return {};
    }
    // The order decides which file wins: a recording in the data folder hides a shipped one of the
    // same name. Without a data path the first entry is empty and gets skipped.
    for (const std::string& folder :
         {engine::Application::persistentDataPath().empty() ? std::string() : GhostFolder(), ShippedFolder()})
    {
        std::error_code error;
        const std::string path = folder + fileName + FILE_EXTENSION;
        // With an error_code a failed lookup yields false instead of throwing, and a directory of
        // that name does not count.
        if (!folder.empty() && std::filesystem::is_regular_file(path, error))
        {
            return path;
        }
    }
    return {};
}

// Needs a current world that has content; otherwise the result is empty, which RecordingPath
// skips.
std::string GhostManager::ShippedFolder()
{
    const engine::World* world = engine::World::TryCurrent();
    const engine::ContentDatabase* content = world != nullptr ? world->content() : nullptr;
    return content != nullptr ? content->root() + "/resources/" + STORE_PATH : std::string();
}

std::string GhostManager::GhostFolder()
{
    std::string folder = engine::Application::persistentDataPath();
    // Adds the slash only when it is lacking, so "/data" and "/data/" both give
    // "/data/GhostData/". An empty data path would give a relative folder, so callers test for
    // that first.
    if (!folder.empty() && folder.back() != '/')
    {
        folder += '/';
    }
    return folder + STORE_PATH;
}

bool GhostManager::IsValidId(std::string_view id)
{
    // Single dots pass but two in a row do not: "level_1.2" is accepted, "a..b" is refused. An
    // empty string passes as well.
    return id.size() <= MAX_ID_LENGTH && id.find("..") == std::string_view::npos &&
           std::all_of(id.begin(), id.end(), IsIdCharacter);
}

} // namespace VQGameplay

ENGINE_REGISTER_RECORD(VQGameplay::GhostManager::Metadata);
ENGINE_REGISTER_RECORD(VQGameplay::GhostManager::Frame);
ENGINE_REGISTER_RECORD(VQGameplay::GhostManager::GhostData);
ENGINE_REGISTER_COMPONENT(VQGameplay::GhostManager);
