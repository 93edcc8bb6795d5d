#include "standins/packaging.h"

#include <windows.h>

#include <fci.h>
#include <openssl/md5.h>
#include <openssl/pem.h>

#include <cstring>
#include <list>
#include <map>
#include <stdexcept>

#include "generated/hotfix_trust.h"
#include "support/signed_file_format.h"
#include "support/unique.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}

// The files that the system's cabinet writer works on, kept in memory.
class MemoryDisk {
 public:
  std::map<std::string, std::string> files;

  static INT_PTR Open(char* name, int, int, int*, void* disk) {
    MemoryDisk& self = *static_cast<MemoryDisk*>(disk);
    return reinterpret_cast<INT_PTR>(&self.cursors_.emplace_back(Cursor{self.files[name]}));
  }
  static UINT Read(INT_PTR file, void* out, UINT bytes, int*, void*) {
    Cursor& cursor = *reinterpret_cast<Cursor*>(file);
    const size_t read = cursor.content.copy(static_cast<char*>(out), bytes, cursor.position);
    cursor.position += read;
    return read;
  }
  static UINT Write(INT_PTR file, void* data, UINT bytes, int*, void*) {
    Cursor& cursor = *reinterpret_cast<Cursor*>(file);
    cursor.content.replace(cursor.position, bytes, static_cast<char*>(data), bytes);
    cursor.position += bytes;
    return bytes;
  }
  static long Seek(INT_PTR file, long distance, int from, int*, void*) {
    Cursor& cursor = *reinterpret_cast<Cursor*>(file);
    return cursor.position = distance + (from == SEEK_END   ? cursor.content.size()
                                         : from == SEEK_CUR ? cursor.position
                                                            : 0);
  }
  static int Delete(char* name, int*, void* disk) {
    static_cast<MemoryDisk*>(disk)->files.erase(name);
    return 0;
  }
  static BOOL NameTemporaryFile(char* name, int capacity, void* disk) {
    return std::snprintf(name, capacity, "temporary%d", ++static_cast<MemoryDisk*>(disk)->temporaries_) > 0;
  }

 private:
  struct Cursor {
    std::string& content;
    size_t position = 0;
  };
  std::list<Cursor> cursors_;
  int temporaries_ = 0;
};

BOOL NameCabinet(CCAB* cabinet, ULONG, void*) {
  return std::snprintf(cabinet->szCab, sizeof cabinet->szCab, "%d.cab", cabinet->iCab) > 0;
}

INT_PTR OpenEntry(char* name, USHORT* date, USHORT* time, USHORT* attributes, int* error, void* disk) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  FileTimeToDosDateTime(&now, date, time);
  *attributes = 0;
  return MemoryDisk::Open(name, 0, 0, error, disk);
}

// Serves as any callback that has nothing to do.
constexpr auto kIgnore = [](auto...) { return 0; };
constexpr PFNFCISTATUS kIgnoreProgress = [](UINT, ULONG, ULONG, void*) { return 0L; };

}  // namespace

std::string PlainText(const std::wstring& fileName, const std::string& content) {
  SignedFileHeader header = {};
  header.origin = kHotfixOrigin;
  MD5(reinterpret_cast<const BYTE*>(content.data()), content.size(), header.contentMd5.data());
  fileName.copy(header.fileName, std::size(header.fileName));
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + content;
}

std::string Sign(const std::string& plainText, const std::string& privateKey) {
  const Unique<BIO*, BIO_free_all> pem(BIO_new_mem_buf(privateKey.data(), privateKey.size()));
  const Unique<RSA*, RSA_free> key(PEM_read_bio_RSAPrivateKey(pem.Get(), nullptr, nullptr, nullptr));
  Require(static_cast<bool>(key), "no RSA private key");

  std::string blocks;
  std::string block(RSA_size(key.Get()), '\0');
  const size_t pieceBytes = block.size() - RSA_PKCS1_PADDING_SIZE;
  for (size_t done = 0; done < plainText.size(); done += pieceBytes) {
    const std::string piece = plainText.substr(done, pieceBytes);
    Require(RSA_private_encrypt(piece.size(), reinterpret_cast<const BYTE*>(piece.data()),
                                reinterpret_cast<BYTE*>(block.data()), key.Get(), RSA_PKCS1_PADDING) > 0,
            "cannot sign");
    blocks += block;
  }
  return blocks;
}

std::string MakeCabinet(const std::vector<CabinetEntry>& entries, const CabinetOptions& options) {
  MemoryDisk disk;
  ERF error = {};
  CCAB first = {};
  first.cb = options.maxBytes;
  first.cbFolderThresh = options.maxBytes;
  NameCabinet(&first, 0, nullptr);

  const Unique<HFCI, FCIDestroy> writer(FCICreate(
      &error, kIgnore, [](ULONG bytes) { return std::malloc(bytes); }, std::free, MemoryDisk::Open, MemoryDisk::Read,
      MemoryDisk::Write, kIgnore, MemoryDisk::Seek, MemoryDisk::Delete, MemoryDisk::NameTemporaryFile, &first, &disk));
  Require(static_cast<bool>(writer), "cannot start a cabinet");

  char source[] = "entry";
  for (const CabinetEntry& entry : entries) {
    disk.files[source] = entry.content;
    Require(FCIAddFile(writer.Get(), source, std::string(entry.name).data(), FALSE, NameCabinet, kIgnoreProgress,
                       OpenEntry, options.compress ? tcompTYPE_MSZIP : tcompTYPE_NONE),
            "cannot add a file to the cabinet");
  }
  Require(FCIFlushCabinet(writer.Get(), FALSE, NameCabinet, kIgnoreProgress), "cannot finish the cabinet");
  return std::move(disk.files.at("0.cab"));
}
