#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/boost/BoostElement.h"
#include "framework/boost/BoostElementData.h"
#include "framework/boost/OptionCategory.h"
#include "framework/boost/OptionTypeHelper.h"
#include "framework/util/OrderedMap.h"

namespace Parvell::Core {

// A collection of boost elements by id with the running total of every option type, kept up
// to date from the elements' change reports (never recomputed by walking the elements).
// A subclass builds its elements in Init: add each element first, then set its level, so the
// level change reaches the totals.
template <class T>
class Boost {
public:
    using Element = BoostElement<T>;
    using ElementPtr = std::shared_ptr<Element>;
    using Totals = Util::OrderedMap<T, double>;

    Boost() = default;
    Boost(const Boost&) = delete;
    Boost& operator=(const Boost&) = delete;
    // Unsubscribes from every element it listened to, so an element that outlives its boost
    // never reports into a dead one.
    virtual ~Boost() {
        for (const ElementPtr& e : _subscriptions) e->RemoveListener(TotalListener());
    }

    virtual void Init() = 0;
    virtual bool TryLevelUp(std::int32_t id, std::string& msg) = 0;
    virtual bool CanLevelUp(std::int32_t id) = 0;
    virtual bool LevelUp(std::int32_t id) = 0;

    // 0 for an id that is not stored.
    std::int32_t GetLevel(std::int32_t id) const {
        const ElementPtr* e = elements.Find(id);
        return e ? (*e)->Level() : 0;
    }
    std::int32_t GetQuantity(std::int32_t id) const {
        const ElementPtr* e = elements.Find(id);
        return e ? (*e)->Quantity() : 0;
    }
    // True and the element when stored; false and null otherwise.
    bool TryGetElement(std::int32_t id, ElementPtr& element) const {
        const ElementPtr* e = elements.Find(id);
        element = e ? *e : nullptr;
        return e != nullptr;
    }
    // Live read-only view of the elements in the order they were added.
    const Util::OrderedMap<std::int32_t, ElementPtr>& GetElements() const { return elements; }

    // 0 for an option type without a total.
    double GetOptionTotalValue(T optionType) const {
        const double* v = optionTotals.Find(optionType);
        return v ? *v : 0.0;
    }
    // Live read-only view of the totals, in the order of their first report.
    const Totals& GetAllOptionTotalValues() const { return optionTotals; }
    // A new table of the totals whose option type has a category holding every bit of
    // `category`; option types without a category are left out.
    Totals GetAllOptionTotalValues(OptionCategory category) const {
        Totals out;
        for (const auto& [type, total] : optionTotals)
            if (OptionTypeHelper<T>::MatchesCategory(type, category)) out.Set(type, total);
        return out;
    }

    // For each record whose id is stored: SetLevel, then SetQuantity. Other ids are skipped.
    void LoadCollection(const std::vector<BoostElementData>& elementsData) {
        for (const BoostElementData& record : elementsData) {
            if (ElementPtr* e = elements.Find(record.Id)) {
                (*e)->SetLevel(record.Level);
                (*e)->SetQuantity(record.Quantity);
            }
        }
    }
    // Forwards to the element's IncreaseQuantity; nothing for an id that is not stored.
    void IncreaseQuantity(std::int32_t id, std::int32_t quantity) {
        if (ElementPtr* e = elements.Find(id)) (*e)->IncreaseQuantity(quantity);
    }

protected:
    // Stores the element under its id unless that id is taken (the first stays), and in both
    // cases subscribes the totals to it. Adding one element twice counts its reports twice.
    virtual void AddElement(ElementPtr element) {
        if (!element) return;
        elements.TryAdd(element->Id(), element);
        element->AddListener(TotalListener());
        _subscriptions.push_back(std::move(element));
    }

    // The listener AddElement attaches: adds the reported amount to the option's total.
    void UpdateOptionTotal(T optionType, double valueDifference) {
        if (double* total = optionTotals.Find(optionType)) *total += valueDifference;
        else optionTotals.Set(optionType, valueDifference);
    }

    Util::OrderedMap<std::int32_t, ElementPtr> elements;
    Totals optionTotals;

private:
    typename Element::Listener TotalListener() {
        return Element::Listener::template Bind<&Boost::UpdateOptionTotal>(this);
    }

    std::vector<ElementPtr> _subscriptions;  // one entry per AddElement, duplicates included
};

}  // namespace Parvell::Core
