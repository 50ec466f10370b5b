#pragma once

#include <httplib.h>
// The resolver headers that it brings define these, which are also names of list actions.
#undef ADD
#undef DELETE

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ref.h"
#include "support/engine/test_content.h"

class UpdateAssetStage;

namespace test {

/// Files as name and bytes.
using FileMap = std::map<std::string, std::string>;

/// The update server on loopback: serves `files` below "/update/" and records what it is asked for.
class UpdateHost {
public:
    UpdateHost();
    ~UpdateHost();
    UpdateHost(const UpdateHost&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/update"; }
    /// The names asked for, in order, decoded.
    std::vector<std::string> Requests() const;
    int Count(const std::string& name) const;

    /// Replaces what is served, the list included, which is made from the files.
    void Serve(FileMap content);
    /// Serves this list in place of the one made from the files.
    void SetList(const std::string& text);
    /// Serves other bytes than the list says.
    void Garble(const std::string& name);
    /// Answers 404.
    void Hide(const std::string& name);
    /// Answers with its headers and then sends nothing until the server ends.
    void Stall(const std::string& name);
    /// Answers 500.
    void Break(const std::string& name);
    /// Promises all its bytes and closes the connection after half of them.
    void Cut(const std::string& name);
    /// Sends bytes without end, with no length, until the client goes.
    void Flood(const std::string& name);
    /// Answers every request this much later.
    void Slow(int milliseconds);

    /// What the client ends up with: the files and the list.
    FileMap Expected() const;

private:
    mutable std::mutex lock;
    FileMap files;
    std::set<std::string> garbled;
    std::set<std::string> hidden;
    std::set<std::string> stalled;
    std::set<std::string> broken;
    std::set<std::string> cut;
    std::set<std::string> flooded;
    std::vector<std::string> requests;
    int delay = 0;
    std::atomic<bool> stopping = false;
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

/// The list line of each file, in the order of their names.
std::string ListOf(const FileMap& files);

/// A client's folders: the application folder that the packer made from a few files, with its archives and its list,
/// and an empty data folder. The settings point at the host.
class UpdateRig {
public:
    /// The sources of the content: a few dozen small files, and `more` others.
    static FileMap SourceFiles(int more = 0);
    /// The packaged content, as the packer made it, without its list.
    FileMap PackagedFiles() const;
    /// The packaged content with one file changed, one added (with a name that needs encoding) and one removed.
    FileMap ServerFiles() const;

    explicit UpdateRig(const std::string& dataFolder = {}, int moreFiles = 0);
    /// Closes the client's connections, which the host would otherwise wait for.
    ~UpdateRig();

    /// Replaces archive `number`, or removes it for empty bytes.
    void SetArchive(int number, const std::string& bytes) const;
    void SetPackagedList(const std::string& text) const;

    std::filesystem::path PlatformFolder() const;
    /// Every file below the platform folder.
    FileMap LocalFiles() const;
    /// Every file of the data folder outside the platform folder, the preferences and their drafts excepted.
    std::vector<std::string> StrayFiles() const;

    /// A stage on an object that survives the update scene.
    engine::Ref<UpdateAssetStage> StartStage() const;

    UpdateHost host;
    TestContent content;
    TempDir data;
    std::filesystem::path dataFolder;
};

/// Empty before the machine starts.
std::string StateOf(const UpdateAssetStage& stage);

}  // namespace test
