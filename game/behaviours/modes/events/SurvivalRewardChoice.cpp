/*
 * Deals the three bonus types of a cleared wave onto cards and finds the config behind a type.
 * RowOf picks the table row, Deal spreads it over shuffled card positions, and ConfigFor supplies
 * what a card shows.
 */
#include "game/behaviours/modes/events/SurvivalRewardChoice.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/utils/ExtensionMethods.h"

namespace kestrel {
namespace {

using T = SurvivalRewardType;
constexpr std::array<std::array<T, 3>, 6> kRewardsByWave = {{
    {T::RestoreSuit, T::ExtraGems, T::BecomeBigger},
    {T::RestoreSuit, T::ExtraCoins, T::Speed},
    {T::RestoreSuit, T::ExtraGems, T::LongKick},
    {T::RestoreSuit, T::ExtraCoins, T::Shield},
    {T::RestoreSuit, T::ExtraGems, T::IncreaseHp},
    {T::RestoreSuit, T::ExtraCoins, T::ExtraGems},
}};

}  // namespace

std::array<SurvivalRewardType, 3> SurvivalRewardChoice::RowOf(int wave) {
    // Wave 1 uses row 0, as does anything below it, and wave 9 uses row 5.
    const int row = std::clamp(wave, 1, static_cast<int>(kRewardsByWave.size())) - 1;
    return kRewardsByWave[static_cast<std::size_t>(row)];
}

std::array<SurvivalRewardType, 3> SurvivalRewardChoice::Deal(int wave, Rng& rng) {
    // The cards are shuffled and then take the row in order, so card order is random.
    std::array<int, 3> cards = {0, 1, 2};
    ExtensionMethods::Shuffle(cards, rng);
    const auto row = RowOf(wave);
    std::array<SurvivalRewardType, 3> dealt{};
    // The shuffled values are target positions: with 2, 0, 1 the row's first type lands on card 2,
    // the second on card 0 and the third on card 1.
    for (std::size_t i = 0; i < cards.size(); ++i) dealt[static_cast<std::size_t>(cards[i])] = row[i];
    return dealt;
}

const SurvivalRewardConfig* SurvivalRewardChoice::ConfigFor(const SurvivalRewardConfigs& configs,
                                                            SurvivalRewardType type) {
    for (const SurvivalRewardConfig& config : configs.configs)
        if (config.type == type) return &config;
    // The pointer refers into the caller's list and is valid only as long as that list is
    // unchanged.
    return configs.configs.empty() ? nullptr : &configs.configs.front();
}

std::string SurvivalRewardChoice::WaveLabel(int wave) { return fmt::format("WAVE {}\nCLEARED!", wave); }

}  // namespace kestrel
