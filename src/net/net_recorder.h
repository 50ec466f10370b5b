#pragma once

#include <array>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/frame.h"
#include "net/pt.h"

/// A developer's aid that writes message payloads, with their time, to a file in ".record" of the data folder.
/// It does nothing outside the editor.
class NetRecorder : public engine::Behaviour {
public:
    struct CmdStep {
        /// Seconds since start-up.
        float time = 0;
        qz::net::NetBase::Bytes datas;
    };

    /// Writers throw engine::FileError when their file cannot be made.
    class FileWrite {
    public:
        virtual ~FileWrite() = default;
        virtual void writeCmdStep(const CmdStep& step) = 0;
        virtual void close() = 0;
    };

    /// One line a step: "1.5 : 1 0 255". Replaces an existing file.
    class TxtFileWriter : public FileWrite {
    public:
        TxtFileWriter(const std::string& path, const std::string& name);
        void writeCmdStep(const CmdStep& step) override;
        void close() override { file.close(); }

    private:
        std::ofstream file;
    };

    /// For each step its time, one length byte and that many bytes; the length wraps at 256. Refuses an existing file.
    class BinFileWriter : public FileWrite {
    public:
        BinFileWriter(const std::string& path, const std::string& name);
        void writeCmdStep(const CmdStep& step) override;
        void close() override { file.close(); }

        /// Least significant byte first, unlike on the wire.
        static std::array<std::uint8_t, 4> floatToByteArry(float a);
        static float byteArryToFloat(qz::net::NetBase::ByteView buffer);

    private:
        std::ofstream file;
    };

    /// Does nothing until a recorder has started.
    static void recordNetCmd(const qz::net::NetBase::Pt& pt);

private:
    void OnStart() override;
    /// The run's record is closed with it; the next run starts a file of its own.
    static void Forget();
    static const engine::Frame::System forget;

    static inline std::unique_ptr<FileWrite> fileWriter;
};
