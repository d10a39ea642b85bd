#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace eng {
class Template;
}

// The settings and store of one pool of reusable item nodes: idle nodes wait in m_queue under
// poolTf; nodes in use hang under m_trans; new ones are made from m_template. The taking and
// giving back is the owning list's own (the dress item cells build theirs on it).
class BaseNodePool {
  public:
    static constexpr int m_defaultMaxCount = 100;

    // Idle nodes ready for reuse; a node destroyed meanwhile reads empty.
    std::deque<eng::Handle<eng::Node>> m_queue;
    // The most idle nodes kept; nodes given back beyond it are destroyed.
    int m_maxCount = m_defaultMaxCount;
    std::shared_ptr<const eng::Template> m_template;
    eng::Handle<eng::Node> m_trans;
    std::string m_poolName;
    eng::Handle<eng::Node> poolTf;

    // Runs this class's Init (a derived pool's own Init runs when it calls it).
    explicit BaseNodePool(std::string poolName);
    virtual ~BaseNodePool() = default;

    virtual void Init(std::string poolName) { m_poolName = std::move(poolName); }
    // The first parent given wins; later calls change nothing.
    void setMtrans(eng::Node* tf) {
        if (!m_trans) m_trans = tf;
    }
    void setPoolTf(eng::Node* tf) { poolTf = tf; }
    void setTemplate(std::shared_ptr<const eng::Template> value) { m_template = std::move(value); }
    void setMaxCount(int value) { m_maxCount = value; }
    // Forgets the idle nodes; the nodes themselves are left as they are.
    virtual void Destroy() { m_queue.clear(); }
};
