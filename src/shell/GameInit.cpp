/*
 * Chooses an ad manager at start-up and holds the next scene back until a timer has run out.
 * Start's ForceEnterGameCd timer races the arrival of the remote configuration. If the
 * configuration is first, its ADSP value picks the manager; if the timer is first, DestroyAd
 * creates the kToponPath one and a later ADSP of 1 is ignored. Either way the timer sets isNext,
 * which LoadSceneAsync needs before it lets the loaded scene activate.
 */
#include "shell/GameInit.h"

#include <charconv>
#include <optional>
#include <string>

#include "ads/AdsPrefabs.h"
#include "ads/BaseAdsManager.h"
#include "platform/Analytics.h"
#include "platform/DeviceInfo.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace {
// "ADSP" as a decimal integer with white space around it allowed; nothing when it is not one.
std::optional<int> ParseAdsp(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t\r\n");
    std::string_view digits(text.data() + first, last - first + 1);
    // from_chars takes a minus sign but no plus, so "+1" loses its sign here and gives 1.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up: "1x" stops before the x and a number too large for int sets
    // ec, so both give nothing.
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}
}  // namespace

void GameInit::Awake() {
    vd::GameObject::DontDestroyOnLoad(&gameObject());
    AdsPrefabs::Register();
    vd::Analytics::Initialize();
    // Without this listener the choice is left to the timer's fallback in DestroyAd.
    if (!vd::DeviceInfo::IsChineseLanguage())
        Listen(vd::Analytics::RemoteConfigsUpdated(), [this] { MyOnRemoteConfigsUpdateFunction(); });
}

void GameInit::Start() {
    Invoke(ForceEnterGameCd, [this] { DestroyAd(); });
}

void GameInit::CreateManager(const char* path) {
    ads_obj = vd::PrefabLibrary::Load(path);
    if (!ads_obj) {
        vd::Log::Warn(std::string("Cannot load the ad manager template ") + path);
        return;
    }
    vd::GameHost::Current().Instantiate(*ads_obj);
}

void GameInit::MyOnRemoteConfigsUpdateFunction() {
    isRemoteInit = true;
    const std::string text = vd::Analytics::GetRemoteConfigsValueAsString("ADSP", "0 ");
    const std::optional<int> adsp = ParseAdsp(text);
    if (!adsp) vd::Log::Warn("ADSP '" + text + "' is not a whole number; using TopOn");
    // Unreadable text counts as 0 and so takes the same branch as any value other than 1.
    const int value = adsp.value_or(0);
    vd::Log::Info("ADSP:" + std::to_string(value));
    if (value == 1) {
        if (isTOP) return;
        isMAX = true;
        CreateManager(AdsPrefabs::kMaxPath);
        vd::Log::Info("Add Max");
    } else {
        if (isMAX) return;
        isTOP = true;
        CreateManager(AdsPrefabs::kToponPath);
        vd::Log::Info("Add Topon");
    }
}

void GameInit::DestroyAd() {
    if (isRemoteInit) {
        if (BaseAdsManager::Instance()) BaseAdsManager::Instance()->NotShowOpenAd();
    } else {
        isTOP = true;
        CreateManager(AdsPrefabs::kToponPath);
        vd::Log::Info("Add Topon local");
    }
    isNext = true;
}

vd::Routine GameInit::LoadSceneAsync() {
    vd::AsyncOperationPtr op = vd::SceneManager::LoadSceneAsync(1);
    if (!op) co_return;
    // Cleared before the first wait, so the scene cannot activate while isNext is still false.
    op->allowSceneActivation = false;
    while (!op->isDone()) {
        if (op->progress() >= 0.9f && isNext) op->allowSceneActivation = true;
        co_await vd::NextFrame{};
    }
}
