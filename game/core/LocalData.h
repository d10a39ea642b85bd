#pragma once

#include "engine/storage/SaveValue.h"

namespace QX {

// The base of the records LocalDataManager writes as files of their own. `SaveNameID` becomes
// part of the record's file name. A record kind stores its fields as typed values; the keys
// "$type" and "SaveNameID" belong to the record file itself.
class LocalData {
  public:
    virtual ~LocalData() = default;

    int SaveNameID = 0;

    virtual void WriteFields(eng::SaveValues& out) const { (void)out; }
    // False when the values do not make a record of this kind.
    virtual bool ReadFields(const eng::SaveValues& in) {
        (void)in;
        return true;
    }
};

}  // namespace QX
