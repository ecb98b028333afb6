#pragma once

// The base of each family of Production's operations (ProductionScenes, ProductionShots ...): the production
// the family's operations work on, and its connection. Defined in ProductionSupport.h, where Production is
// complete.

#include <memory>

class Database;
class Production;

template <class Family> class ProductionFamily {
protected:
    ~ProductionFamily() = default;

    // The production of which this family is a base.
    Production &self();
    std::shared_ptr<Database> db();
};
