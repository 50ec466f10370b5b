// The stand-in server as a program: its record of what it receives, and the commands on its input.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <asio.hpp>
#include <chrono>
#include <thread>

#include "engine/io/files.h"
#include "game_server.h"
#include "net/codec/big_endian.h"
#include "protocol/messages/pt_ping_a10a.h"
#include "protocol/messages/pt_req_load_scene_b104.h"
#include "support/engine/harness.h"

// POSIX leaves this declaration to the program. Passing it on gives the child the environment of
// the test.
extern char** environ;

namespace {

using asio::ip::tcp;
using qz::net::NetBase::LoadBigEndian;
using testing::HasSubstr;

// Must equal pswCode in the settings written below, which is decimal: 0x1234 is 4660.
constexpr std::uint32_t kCode = 0x1234;
const std::string kProgram = std::string(MIREL_SAMPLE_FOLDER) + "/../bin/mirel-sample-server";

/// The program, with its input and output on pipes and its errors in a file.
class Program {
public:
    // Writes the settings and the update folder before the start, since the command line points at
    // both. The folder belongs to the caller and has to outlive this object, as the error file
    // lies in it too.
    Program(const test::TempDir& dir, std::vector<std::string> arguments) : errors(dir.Path() / "errors.txt") {
        dir.Write("settings.json", R"({"pswCode": 4660, "accountKey": "key"})");
        std::filesystem::create_directories(dir.Path() / "update");
        // Port 0 lets the system pick a free port, so tests can run side by side; a test that
        // names its own port keeps it.
        if (std::find(arguments.begin(), arguments.end(), "--game-port") == arguments.end()) {
            arguments.insert(arguments.begin(), {"--game-port", "0"});
        }
        // Inserted last and at the front, so the program's path becomes argv[0].
        arguments.insert(arguments.begin(),
                         {kProgram, "--update", dir.Path() / "update", "--settings", dir.Path() / "settings.json"});
        // The test writes to in[1] and the program reads in[0]; the program writes to out[1] and
        // the test reads out[0].
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The actions run in the order they were added, so the pipe ends are closed only after
        // they have been duplicated. A child that kept in[1] would hold its own input open and
        // never see it end.
        for (const int end : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, end);
        std::vector<char*> argv;
        // These pointers lead into the strings of arguments, which must not change until the spawn
        // has returned.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The test gives up the child's ends. With out[1] still open here, ReadLine would wait
        // forever instead of seeing the end of the output once the program is gone.
        close(in[0]);
        close(out[1]);
        input = in[1];
        output = fdopen(out[0], "r");
    }

    // Signals the program only if nobody has waited for it yet: Wait leaves pid at 0, and kill
    // with 0 would hit the test's own process group.
    ~Program() {
        if (input >= 0) close(input);
        fclose(output);
        if (pid > 0) Stop();
    }

    /// The next line of its output, without the line's end; empty at the end.
    std::string ReadLine() {
        // Takes at most 255 characters at a time; a longer line would come back in several pieces.
        char line[256];
        if (!fgets(line, sizeof line, output)) return {};
        std::string text(line);
        if (text.ends_with('\n')) text.pop_back();
        return text;
    }

    // Sends the text as it is. The caller adds the line's end, which lets a test split one command
    // over two writes.
    void Command(std::string_view line) { ASSERT_EQ(write(input, line.data(), line.size()), ssize_t(line.size())); }

    /// Terminates it and gives its exit status.
    int Stop() {
        kill(pid, SIGTERM);
        return Wait();
    }

    // Blocks until the program has ended, and clears pid so that it is reaped once. Gives -1 if a
    // signal ended it, so a 0 from Stop means that the program handled SIGTERM and exited by
    // itself.
    int Wait() {
        int status = 0;
        waitpid(std::exchange(pid, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Errors() const { return engine::Files::Read(errors); }

private:
    std::filesystem::path errors;
    pid_t pid = 0;
    int input = -1;
    FILE* output = nullptr;
};

// Polls for up to 2 s (200 times 10 ms) and takes a missing file as empty. After that it returns
// what is there, even without the text, so that the caller's matcher shows it.
std::string WaitForText(const std::filesystem::path& file, std::string_view text) {
    std::string content;
    for (int i = 0; i < 200 && content.find(text) == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        content = engine::Files::TryRead(file).value_or("");
    }
    return content;
}

TEST(SampleServerProgram, RecordsWhatItReceivesAndObeysItsInput) {
    const test::TempDir dir;
    Program program(dir, {"--record", dir.Path() / "record.txt"});
    std::uint16_t port = 0;
    for (std::string line; (line = program.ReadLine()).starts_with("update") || line.starts_with("account") ||
                           line.starts_with("game");) {
        if (line.starts_with("game 127.0.0.1:")) port = static_cast<std::uint16_t>(std::stoi(line.substr(15)));
        if (port) break;
    }
    ASSERT_NE(port, 0);

    asio::io_context io;
    tcp::socket socket(io);
    socket.connect({asio::ip::address_v4::loopback(), port});
    pt_ping_a10a ping;
    ping.seq = 7;
    asio::write(socket, asio::buffer(sample::GameServer::Frame(sample::GameServer::Body(ping), kCode)));
    // Reads one frame. The length word is XORed with the code and counts its own 4 bytes: the
    // echoed ping has 2 bytes of id, 4 of sequence number and 1 of payload, so the word is 11 ^
    // 0x1234 = 0x123f and 7 bytes follow.
    const auto next = [&] {
        std::array<std::uint8_t, 4> word{};
        asio::read(socket, asio::buffer(word));
        qz::net::NetBase::Bytes body((LoadBigEndian<std::uint32_t>(word.data()) ^ kCode) - 4);
        asio::read(socket, asio::buffer(body));
        return std::pair(LoadBigEndian<std::uint16_t>(body.data()), body);
    };
    EXPECT_EQ(next().first, 0xa10a);
    // Id in hex, sequence number, payload in hex. The wait is for the line's end, so a
    // half-written line is not compared.
    EXPECT_THAT(WaitForText(dir.Path() / "record.txt", "\n"), testing::StartsWith("a10a 7 00\n"));

    program.Command("order 2001\n");
    const auto [id, body] = next();
    ASSERT_EQ(id, pt_req_load_scene_b104::kId);
    pt_req_load_scene_b104 order;
    // The payload starts behind the 2 bytes of id and the 4 of sequence number.
    order.fromBinary({body.begin() + 6, body.end()});
    EXPECT_EQ(order.scene, 2001u);

    // The unknown command must not stop the program from reading on, and "drop" comes in two
    // writes, so it has to be joined up to its line's end.
    program.Command("jump\ndr");
    program.Command("op\n");
    std::array<std::uint8_t, 1> byte{};
    asio::error_code error;
    asio::read(socket, asio::buffer(byte), error);
    EXPECT_EQ(error, asio::error::eof) << "the connection is dropped";
    // Stopped before the errors are read, so the file is complete by then.
    EXPECT_EQ(program.Stop(), 0);
    EXPECT_THAT(program.Errors(), HasSubstr("[error] unknown command \"jump\": expected drop or order SCENE"));
}

TEST(SampleServerProgram, ARecordThatCannotBeWrittenOrATakenPortStopsItAtOnce) {
    asio::io_context io;
    // Holds its port until the test ends, so the second case finds it in use.
    const tcp::acceptor taken(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--record", "/proc/missing/record.txt"}, "[error] --record: cannot write /proc/missing/record.txt"},
        // The update server has started by then, and must stop again.
        {{"--game-port", std::to_string(taken.local_endpoint().port())}, "[error] bind: Address already in use"},
    };
    for (const auto& [arguments, expected] : cases) {
        SCOPED_TRACE(expected);
        const test::TempDir dir;
        Program program(dir, arguments);
        // The output ends without a single line, and the program exits by itself: Wait sends no
        // signal.
        EXPECT_EQ(program.ReadLine(), "");
        EXPECT_EQ(program.Wait(), 1);
        EXPECT_THAT(program.Errors(), HasSubstr(expected));
    }
}

}  // namespace
