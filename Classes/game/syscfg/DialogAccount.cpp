/*
 * Fills a list with the account names fetched at construction and hands the tapped one to the
 * callback. Closing the dialog by its button calls nothing back.
 */
#include "game/syscfg/DialogAccount.h"

#include "game/common/Views.h"
#include "platform/AccountHelper.h"

#include <utility>

namespace {

constexpr int kLayout = 10000169;
constexpr int kRowLayout = 10000170;
enum ViewId { kClose = 1, kList = 2, kTitle = 3, kRowName = 1001 };

} // namespace

DialogAccount::DialogAccount(GameScene* scene, std::string_view title, std::function<void(const std::string&)> onPicked)
    : Dialog(scene) {
    // Fetched before the list is set up, because its row count and row texts are both read from
    // m_names.
    AccountHelper::GetGoogleAccount(m_names);
    setDisposable(true);
    setContent(kLayout);

    const Views views(getContent());
    views.setText(kTitle, title);
    views.onTap(kClose, [this] { dismiss(); });
    views.setItems(
        kList, kRowLayout, [this] { return static_cast<int>(m_names.size()); },
        [this](Views row, int index) { row.setText(kRowName, m_names[index]); });
    views.onItemTap(kList, [this, onPicked = std::move(onPicked)](int index) {
        dismiss();
        onPicked(m_names[index]);
    });
}
