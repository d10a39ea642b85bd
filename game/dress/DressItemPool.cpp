/*
 * Recycles item cells so that changing tabs does not build the grid anew each time. Remove cleans
 * a cell and parks it under an inactive root, and Get takes the oldest parked cell or builds one
 * from the template. The queue holds handles, so nodes destroyed elsewhere are dropped by
 * ParkedCount before the queue is used. The grid must be given with setMtrans before Get can
 * return anything.
 */
#include "game/dress/DressItemPool.h"

#include <algorithm>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/dress/DressItem.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiPanel.h"

DressItemPool::DressItemPool() : BaseNodePool("DressItem") {}

eng::Node* DressItemPool::Root() {
    // The root is made on first need, and made again if its node has been destroyed.
    if (eng::Node* root = poolTf.get()) return root;
    UiManager* ui = UiManager::_instance.get();
    if (!ui) return nullptr;
    eng::Node& root = ui->node().AddChild("DressItemPool");
    root.SetActive(false);
    setPoolTf(&root);
    return &root;
}

std::size_t DressItemPool::ParkedCount() {
    std::erase_if(m_queue, [](const eng::Handle<eng::Node>& n) { return !n; });
    return m_queue.size();
}

DressItem* DressItemPool::Get(int dressid, int index) {
    eng::Node* place = m_trans.get();
    if (!place) return nullptr;
    // ParkedCount has just dropped the dead handles, so the front one is known to be alive.
    if (ParkedCount() > 0) {
        eng::Node* node = m_queue.front().get();
        m_queue.pop_front();
        DressItem* cell = node->GetComponent<DressItem>();
        if (cell) {
            node->SetParent(place);
            cell->InitItem(*node, dressid, index);
            return cell;
        }
    }
    UiManager* ui = UiManager::_instance.get();
    // The template is fetched once and kept for later cells.
    if (!m_template && ui && ui->assets)
        m_template =
            ui->assets->Get<eng::Template>(PanelUrl("DressItem"), eng::AssetKind::Template);
    if (!m_template || !ui) {
        eng::Log::Error("DressItemPool: no cell template " + PanelUrl("DressItem"));
        return nullptr;
    }
    eng::Node& node = m_template->Instantiate(*place, *ui->assets);
    node.SetActive(true);
    DressItem& cell = DressItem::Create(node);
    cell.InitItem(node, dressid, index);
    return &cell;
}

void DressItemPool::Remove(DressItem& item) {
    eng::Node* node = item.trans.get();
    if (!node) return;
    const auto parked =
        std::find_if(m_queue.begin(), m_queue.end(),
                     [node](const eng::Handle<eng::Node>& n) { return n.get() == node; });
    // Parking the same node twice would later hand one cell out for two grid positions.
    if (parked != m_queue.end()) return;
    eng::Node* root = Root();
    if (!root || static_cast<int>(ParkedCount()) >= m_maxCount) {
        eng::Destroy(*node);
        return;
    }
    // Cleaning comes before parking, so no tween or old item goes along into the queue.
    item.Clean();
    node->SetParent(root);
    m_queue.push_back(node);
}
