#pragma once
// Random reads from a file or from bytes in memory, for the container readers and the decoder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    /// Copies `count` bytes from `offset`; false when they are not all there.
    virtual bool ReadAt(std::uint64_t offset, std::size_t count, std::uint8_t* out) const = 0;
    std::uint64_t size() const { return m_size; }

  protected:
    std::uint64_t m_size = 0;
};

class FileSource : public ByteSource {
  public:
    FileSource() = default;
    ~FileSource() override { Close(); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    /// False with errno set when the file cannot be opened.
    bool Open(const std::string& path) {
        Close();
        m_file = std::fopen(path.c_str(), "rb");
        if (!m_file) return false;
        if (std::fseek(m_file, 0, SEEK_END) != 0) return Close(), false;
        const long end = std::ftell(m_file);
        if (end < 0) return Close(), false;
        m_size = static_cast<std::uint64_t>(end);
        return true;
    }
    void Close() {
        if (m_file) std::fclose(m_file);
        m_file = nullptr;
        m_size = 0;
    }
    bool ReadAt(std::uint64_t offset, std::size_t count, std::uint8_t* out) const override {
        if (!m_file || offset > m_size || count > m_size - offset) return false;
        if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0) return false;
        return std::fread(out, 1, count, m_file) == count;
    }

  private:
    std::FILE* m_file = nullptr;
};

class MemorySource : public ByteSource {
  public:
    MemorySource(const std::uint8_t* data, std::size_t size) : m_data(data) { m_size = size; }
    bool ReadAt(std::uint64_t offset, std::size_t count, std::uint8_t* out) const override {
        if (offset > m_size || count > m_size - offset) return false;
        if (count) std::memcpy(out, m_data + offset, count);
        return true;
    }

  private:
    const std::uint8_t* m_data;
};

}  // namespace engine
