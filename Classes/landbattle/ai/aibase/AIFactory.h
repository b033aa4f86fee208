// Factories that turn a table row into a condition or a state of the row's kind, and the register that holds them.
#pragma once

#include <map>
#include <memory>
#include <utility>

class ControllerEntityAI;
class LandEntity;

// Ties a kind, whose type is taken from the record's own field, to the making of one product.
// Callers need only this interface, not the concrete class.
template <class Product, class Record>
class IAIFactory {
public:
    using Kind = decltype(Record::kind);

    explicit IAIFactory(Kind kind) : m_kind(kind) {}
    // Virtual because the register deletes factories through this base.
    virtual ~IAIFactory() = default;

    Kind getKind() const { return m_kind; }
    virtual std::unique_ptr<Product> create(LandEntity* owner, const Record& row, ControllerEntityAI* ai) const = 0;

private:
    Kind m_kind;
};

// T must derive from Product and have a constructor that takes owner, row and controller in this
// order.
template <class T, class Product, class Record>
class TplAIFactory final : public IAIFactory<Product, Record> {
public:
    using IAIFactory<Product, Record>::IAIFactory;

    std::unique_ptr<Product> create(LandEntity* owner, const Record& row, ControllerEntityAI* ai) const override {
        return std::make_unique<T>(owner, row, ai);
    }
};

// Owns at most one factory for each kind.
template <class Factory>
class AIFactoryRegister {
public:
    using Kind = typename Factory::Kind;

    void addFactory(std::unique_ptr<Factory> factory) {
        const Kind kind = factory->getKind();
        // A second factory for the same kind replaces and destroys the first.
        m_factories[kind] = std::move(factory);
    }
    // Null for a kind without one.
    const Factory* getFactory(Kind kind) const {
        const auto found = m_factories.find(kind);
        // The pointer is borrowed and lasts until that kind is replaced or removed.
        return found == m_factories.end() ? nullptr : found->second.get();
    }
    void removeFactory(Kind kind) { m_factories.erase(kind); }
    void removeAllFactory() { m_factories.clear(); }

private:
    std::map<Kind, std::unique_ptr<Factory>> m_factories;
};
