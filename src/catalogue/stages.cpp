#include "catalogue/stages.hpp"

#include "catalogue/ownership_keys.hpp"

namespace rl {

static_assert(ownership::idsUnique(kStages), "two stages have the same id");
static_assert(ownership::flagsStored(kStages),
              "a stage's id is not an integer key of kStoreKeys: add its ownership flag, with its first-run value, "
              "to progress/store_keys.hpp");
static_assert(ownership::sameIdsInOrder(kStages, kStageFlags),
              "kStageFlags in progress/store_keys.hpp must list the stages of kStages, in the same order");
static_assert(ownership::firstRunChoiceListed("stage", kStages),
              "the first-run value of \"stage\" is not the id of a stage");

namespace {

// The stage list gives a lock to every stage after the first (the lock of
// stage j is lock j - 1), and a purchase popup to every stage with a lock.
constexpr bool onlyTheFirstIsOpen() {
    for (size_t j = 0; j < kStages.size(); ++j) {
        const bool open = j == 0;
        if ((kStages[j].price == 0) != open || kStages[j].prompt.empty() != open) return false;
    }
    return true;
}
static_assert(onlyTheFirstIsOpen(), "the first stage is open (no price, no prompt) and every other has both");

}  // namespace

const StageDef* findStage(std::string_view id) {
    const int i = stageIndex(id);
    return i < 0 ? nullptr : &kStages[static_cast<size_t>(i)];
}

int stageIndex(std::string_view id) {
    for (int i = 0; i < kStageCount; ++i)
        if (kStages[static_cast<size_t>(i)].id == id) return i;
    return -1;
}

}  // namespace rl
