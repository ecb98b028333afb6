#pragma once

// The keys the account windows and the start-up read and write: the request dictionaries' keys, and through
// them the data framework's constants (the account's user defaults among them).
#include "platform/data/requests/ServiceKeys.h"
