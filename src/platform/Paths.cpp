#include "platform/Paths.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vd {
namespace fs = std::filesystem;
namespace {
std::string& DataDirSetting() {
    static std::string dir;
    return dir;
}
std::string& AssetsSetting() {
    static std::string dir;
    return dir;
}
std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset; with neither variable the result is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/valdrune";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/valdrune";
    return ".valdrune";
}
std::string ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // An empty result makes the first candidates in AssetsDir relative to the working directory.
    return ec ? std::string() : exe.parent_path().string();
}
}  // namespace

std::string Paths::DataDir() {
    if (DataDirSetting().empty()) DataDirSetting() = DefaultDataDir();
    return DataDirSetting();
}
void Paths::SetDataDir(const std::string& dir) { DataDirSetting() = dir; }

Status Paths::EnsureDataDir() {
    std::error_code ec;
    const fs::path dir = DataDir();
    // A link whose target is gone would otherwise be reported as "File exists".
    if (fs::is_symlink(dir, ec) && !fs::exists(dir, ec))
        return Fail("the data directory '" + dir.string() + "' is a link to '" + fs::read_symlink(dir, ec).string() +
                    "', which does not exist");
    // A folder that already exists is no error here, so repeated calls succeed.
    fs::create_directories(dir, ec);
    if (ec) return Fail("cannot create the data directory '" + dir.string() + "': " + ec.message());
    if (!fs::is_directory(dir, ec)) return Fail("the data directory '" + dir.string() + "' is not a folder");
    return Ok();
}

std::string Paths::CacheDir() {
    if (!DataDirSetting().empty()) return (fs::path(DataDirSetting()) / "cache").string();
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/valdrune";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/valdrune";
    return (fs::path(DataDir()) / "cache").string();
}

std::string Paths::DataFile(const std::string& name) { return (fs::path(DataDir()) / name).string(); }

std::string Paths::AssetsDir() {
    if (!AssetsSetting().empty()) return AssetsSetting();
    // Taken as given, without the folder test the candidates below must pass.
    if (const char* env = std::getenv("VALDRUNE_ASSETS"); env && *env) return AssetsSetting() = env;
    const std::string exeDir = ExecutableDir();
    // Tried in order: for a program in /opt/game/bin that is first /opt/game/bin/assets, then
    // /opt/game/assets. The test for "catalogues" or "levels" passes over an unrelated folder
    // named "assets".
    for (const fs::path& candidate : {fs::path(exeDir) / "assets", fs::path(exeDir) / ".." / "assets",
                                      fs::path(VALDRUNE_SOURCE_DIR) / "assets", fs::path("assets")}) {
        std::error_code ec;
        if (fs::is_directory(candidate / "catalogues", ec) || fs::is_directory(candidate / "levels", ec))
            return AssetsSetting() = fs::weakly_canonical(candidate, ec).string();
    }
    return AssetsSetting() = (fs::path(VALDRUNE_SOURCE_DIR) / "assets").string();
}
void Paths::SetAssetsDir(const std::string& dir) { AssetsSetting() = dir; }
std::string Paths::Asset(const std::string& relative) { return (fs::path(AssetsDir()) / relative).string(); }

}  // namespace vd
