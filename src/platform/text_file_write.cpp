// Writing the program's text files: whole files replaced atomically through a
// temporary file beside them, appends flushed line by line, and the removal
// of the temporaries that interrupted writes leave behind.
#include "platform/text_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lec::textfile {

namespace {

namespace fs = std::filesystem;

bool syncToDisk(std::FILE* f) {
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return ::fsync(::fileno(f)) == 0;
#endif
}

// Makes the rename itself survive a power cut. Best effort: some file systems
// refuse to sync a folder, and the file's data is already safe by then.
void syncFolder([[maybe_unused]] const fs::path& folder) {
#ifndef _WIN32
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

// Every temporary file of a whole-file write is named `<target>.tmp-XXXXXX`,
// the X six letters or digits drawn at random. Releases before this one named
// them `<target>.tmp0` .. `<target>.tmp99`; both kinds are left behind when the
// program is killed during a write, and removeStaleTemporaries knows them.
constexpr std::string_view kTempMark = ".tmp";
constexpr std::string_view kTempRandomMark = ".tmp-";
constexpr std::string_view kTempAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTempRandomLength = 6;
constexpr int kLegacyTempCount = 100;

std::uint64_t tempSeed() {
    std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= std::hash<std::thread::id>{}(std::this_thread::get_id()) << 1U;
    try {
        std::random_device device;
        seed ^= (std::uint64_t{device()} << 32U) | device();
    } catch (...) {
        // No entropy source: the clock and the thread still tell writers apart,
        // and the exclusive open catches the rare name taken twice.
    }
    return seed;
}

std::string randomTempSuffix() {
    thread_local std::mt19937_64 generator(tempSeed());
    std::uniform_int_distribution<std::size_t> pick(0, kTempAlphabet.size() - 1);
    std::string suffix(kTempRandomLength, ' ');
    for (char& c : suffix)
        c = kTempAlphabet[pick(generator)];
    return suffix;
}

// A new, empty file beside `target` under a name no other file has; "x" makes
// the open fail rather than reuse a file another writer is filling. The file
// gets the permissions any new file of the program gets.
std::FILE* createTempBeside(const std::string& target, std::string& tempPath) {
    // Among 62^6 names a drawn one is almost never taken, however many files
    // earlier writes left behind; when it is, the next draw is another name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = target;
        tempPath += kTempRandomMark;
        tempPath += randomTempSuffix();
        if (std::FILE* f = std::fopen(tempPath.c_str(), "wbx"))
            return f;
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

bool isTempAlphabet(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return kTempAlphabet.find(c) != std::string_view::npos; });
}

// "0" .. "99" as the earlier releases numbered their temporaries: no sign, no
// leading zero.
bool isLegacyTempNumber(std::string_view s) {
    if (s.empty() || s.size() > 2 || (s.size() == 2 && s.front() == '0'))
        return false;
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc() && end == s.data() + s.size() && n < kLegacyTempCount;
}

// Whether `name` is one a whole-file write gives its temporary file: the name
// of a file followed by `.tmp-XXXXXX` or by `.tmp0` .. `.tmp99`.
bool isWriteTemporaryName(std::string_view name) {
    const auto mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0)
        return false;
    const std::string_view tail = name.substr(mark + kTempMark.size());
    if (!tail.empty() && tail.front() == '-') {
        const std::string_view random = tail.substr(1);
        return random.size() == kTempRandomLength && isTempAlphabet(random);
    }
    return isLegacyTempNumber(tail);
}

bool writeWholeFile(std::FILE* f, std::string_view bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        return false;
    }
    return std::fflush(f) == 0 && syncToDisk(f);
}

// --- The write trace, for crash tests only ---
//
// With LEC_WRITE_TRACE naming a file, every write here is told there, one
// line a step, each line in one append so that a kill leaves whole lines:
//   begin <TAB> path <TAB> cksum <TAB> size     a whole file about to take `path`
//   done <TAB> path                             ... it has it
//   append <TAB> path <TAB> hex                 a line (bytes in hex, with CR LF) about to be
//   appended appended <TAB> path                         ... it is on the disk
// `cksum` is the POSIX cksum of the new content, so a test can tell, after
// killing the program anywhere, that each file is the old one or the new one
// and holds every line reported appended. Without the variable nothing is
// traced and nothing is computed.
class WriteTrace {
public:
    static WriteTrace& instance() {
        static WriteTrace trace;
        return trace;
    }
    bool on() const { return fd_ >= 0; }

    void begin(const std::string& path, std::string_view bytes) {
        if (on())
            put("begin\t" + path + "\t" + std::to_string(cksum(bytes)) + "\t" +
                std::to_string(bytes.size()));
    }
    void done(const std::string& path) {
        if (on())
            put("done\t" + path);
    }
    void append(const std::string& path, std::string_view bytes) {
        if (!on())
            return;
        static constexpr char kHex[] = "0123456789abcdef";
        std::string hex;
        hex.reserve(bytes.size() * 2);
        for (const unsigned char c : bytes) {
            hex += kHex[c >> 4U];
            hex += kHex[c & 15U];
        }
        put("append\t" + path + "\t" + hex);
    }
    void appended(const std::string& path) {
        if (on())
            put("appended\t" + path);
    }

private:
    WriteTrace() {
#ifndef _WIN32
        if (const char* path = std::getenv("LEC_WRITE_TRACE"); path != nullptr && *path != '\0')
            fd_ = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
#endif
    }

    void put(std::string line) const {
#ifndef _WIN32
        line += '\n';
        [[maybe_unused]] const auto written = ::write(fd_, line.data(), line.size());
#endif
    }

    // The checksum `cksum` prints: CRC-32 (polynomial 04C11DB7, high bit
    // first) over the bytes and then the length, complemented.
    static std::uint32_t cksum(std::string_view bytes) {
        std::uint32_t crc = 0;
        const auto feed = [&crc](unsigned char b) {
            crc ^= std::uint32_t{b} << 24U;
            for (int i = 0; i < 8; ++i)
                crc = (crc & 0x80000000U) != 0 ? (crc << 1U) ^ 0x04C11DB7U : crc << 1U;
        };
        for (const unsigned char c : bytes)
            feed(c);
        for (std::size_t n = bytes.size(); n != 0; n >>= 8U)
            feed(static_cast<unsigned char>(n & 0xFFU));
        return ~crc;
    }

    int fd_ = -1;
};

}  // namespace

bool writeAll(const std::string& path, std::string_view bytes) {
    WriteTrace::instance().begin(path, bytes);
    std::string tempPath;
    std::FILE* f = createTempBeside(path, tempPath);
    if (!f)
        return false;
    const bool written = writeWholeFile(f, bytes);
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (written && closed) {
        fs::rename(tempPath, path, ec);
        if (!ec) {
            syncFolder(fs::path(path).parent_path());
            WriteTrace::instance().done(path);
            return true;
        }
    }
    fs::remove(tempPath, ec);
    return false;
}

namespace {

// Gives `from` the name `to` unless a file already has it.
NewFile renameNoReplace(const std::string& from, const std::string& to) {
#ifdef _WIN32
    // The C library's rename refuses an existing target here.
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return NewFile::Written;
    return errno == EEXIST || errno == EACCES ? NewFile::Exists : NewFile::Failed;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return NewFile::Written;
    if (errno == EEXIST)
        return NewFile::Exists;
    if (errno != EINVAL && errno != ENOSYS)
        return NewFile::Failed;
    // A file system without the flag: a hard link fails as well on a taken name.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno == EEXIST ? NewFile::Exists : NewFile::Failed;
    ::unlink(from.c_str());
    return NewFile::Written;
#endif
}

}  // namespace

NewFile writeNew(const std::string& path, const std::function<bool(const std::string&)>& write) {
    std::string tempPath;
    std::FILE* f = createTempBeside(path, tempPath);
    if (!f)
        return NewFile::Failed;
    std::fclose(f);  // the name is reserved; `write` replaces the empty file
    NewFile result = NewFile::Failed;
    if (write(tempPath)) {
        if (WriteTrace::instance().on()) {
            WriteTrace::instance().begin(path, readAll(tempPath).value_or(std::string()));
        }
        result = renameNoReplace(tempPath, path);
    }
    std::error_code ec;
    if (result == NewFile::Written) {
        syncFolder(fs::path(path).parent_path());
        WriteTrace::instance().done(path);
    } else {
        fs::remove(tempPath, ec);
    }
    return result;
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += toCp1252(line);
        bytes += "\r\n";
    }
    return writeAll(path, bytes);
}

bool appendLine(const std::string& path, std::string_view line) {
    const std::string bytes = toCp1252(line) + "\r\n";
    WriteTrace::instance().append(path, bytes);
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f)
        return false;
    const bool written = writeWholeFile(f, bytes);
    const bool closed = std::fclose(f) == 0;
    if (written && closed)
        WriteTrace::instance().appended(path);
    return written && closed;
}

std::size_t removeStaleTemporaries(const std::string& folder) noexcept {
    std::size_t removed = 0;
    try {
        std::error_code ec;
        fs::directory_iterator it(fs::path(folder), ec);
        for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
            try {
                // Only plain files: the writes make nothing else, and a link
                // or a folder with such a name is somebody's own.
                std::error_code statusEc;
                if (it->symlink_status(statusEc).type() != fs::file_type::regular)
                    continue;
                if (!isWriteTemporaryName(it->path().filename().string()))
                    continue;
                std::error_code removeEc;
                if (fs::remove(it->path(), removeEc))
                    ++removed;
            } catch (...) {
                // A name this system cannot convert: not one of ours.
            }
        }
    } catch (...) {
        // Out of memory: what is removed so far stays removed.
    }
    return removed;
}

}  // namespace lec::textfile
