/*
 * Records message payloads to a text file while the game runs in the editor. OnStart opens the
 * file and keeps its writer in a static pointer, recordNetCmd writes through that pointer while it
 * is set, and the restart system drops it. Both writers take the same CmdStep, one as a readable
 * line and the other as packed bytes.
 */
#include "net/net_recorder.h"

#include <bit>
#include <chrono>

#include <fmt/format.h>

#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/io/files.h"

MIREL_REGISTER(NetRecorder);

namespace {

std::ofstream OpenRecord(const std::string& path) {
    std::ofstream file(path, std::ios::binary);
    // A failed open only sets the stream's state, so without this test later writes would vanish
    // silently.
    if (!file) throw engine::FileError("cannot create " + path);
    return file;
}

/// The 100-nanosecond intervals since 1 January 1601, UTC.
std::int64_t FileTimeNow() {
    using namespace std::chrono;
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // Subtracting this moves the count from the clock's own epoch to 1601: one second after that
    // midnight gives 10,000,000.
    constexpr sys_days kEpoch = year(1601) / January / 1;
    return (time_point_cast<Ticks>(system_clock::now()) - kEpoch).count();
}

}  // namespace

NetRecorder::TxtFileWriter::TxtFileWriter(const std::string& path, const std::string& name)
    : file(OpenRecord(path + "/" + name)) {}

void NetRecorder::TxtFileWriter::writeCmdStep(const CmdStep& step) {
    // Seven significant digits are kept, so a time of 1234.5678 is written as 1234.568.
    file << fmt::format("{:.7G} : {}\n", step.time, fmt::join(step.datas, " "));
}

NetRecorder::BinFileWriter::BinFileWriter(const std::string& path, const std::string& name) {
    const std::string target = path + "/" + name;
    // The test must precede OpenRecord, which empties an existing file.
    if (engine::Files::Exists(target)) throw engine::FileError(target + " exists already");
    file = OpenRecord(target);
}

void NetRecorder::BinFileWriter::writeCmdStep(const CmdStep& step) {
    const auto time = floatToByteArry(step.time);
    // 300 bytes give a length of 44, and the same count limits the write below, so the next step
    // still starts where a reader expects it.
    const auto length = static_cast<std::uint8_t>(step.datas.size());
    file.write(reinterpret_cast<const char*>(time.data()), time.size());
    file.put(static_cast<char>(length));
    file.write(reinterpret_cast<const char*>(step.datas.data()), length);
}

std::array<std::uint8_t, 4> NetRecorder::BinFileWriter::floatToByteArry(float a) {
    static_assert(sizeof a == 4 && std::endian::native == std::endian::little, "float converter error!");
    // 1.0f becomes the bytes 0, 0, 128, 63.
    return std::bit_cast<std::array<std::uint8_t, 4>>(a);
}

float NetRecorder::BinFileWriter::byteArryToFloat(qz::net::NetBase::ByteView buffer) {
    if (buffer.size() < sizeof(float)) throw std::out_of_range("a float needs four bytes");
    return std::bit_cast<float>(std::array{buffer[0], buffer[1], buffer[2], buffer[3]});
}

void NetRecorder::recordNetCmd(const qz::net::NetBase::Pt& pt) {
    // The payload is encoded only when a writer exists; the message's id and sequence number are
    // not part of it.
    if (fileWriter) fileWriter->writeCmdStep({static_cast<float>(engine::Time::Real()), pt.toBinary()});
}

void NetRecorder::Forget() {
    // Destroying the writer also closes its file.
    fileWriter = nullptr;
}

const engine::Frame::System NetRecorder::forget{engine::Frame::Phase::Restart, &NetRecorder::Forget};

void NetRecorder::OnStart() {
    if (fileWriter || !engine::Application::IsEditor()) return;
    Owner().KeepAcrossScenes();

    const std::string folder = (std::filesystem::path(engine::Application::DataFolder()) / ".record").string();
    // Opening a file does not create its folder, so this comes first.
    engine::Files::MakeFolder(folder);
    fileWriter = std::make_unique<TxtFileWriter>(folder, fmt::format("{}.txt", FileTimeNow()));
    engine::Application::onQuit.Add([] { fileWriter->close(); });
}
