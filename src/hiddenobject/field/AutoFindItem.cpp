/*
 * Walks the item list backwards and finds, through ISpyItems::Find, the first item met that is
 * wanted, shown and not yet found.
 */
#include "hiddenobject/field/AutoFindItem.h"

#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"

bool AutoFindItem(ISpyItems& items) {
    const std::list<ISpyItems::Item>& all = items.GetItems();
    for (auto i = all.rbegin(); i != all.rend(); ++i) {
        if (!(*i)->wanted || !(*i)->_doShow || (*i)->found) continue;
        items.Find(*i);
        return true;
    }
    return false;
}
