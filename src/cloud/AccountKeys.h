#pragma once

// The keys the account windows and the start-up read and write: user defaults and request dictionaries.
#include "platform/data/Constants.h"
#include "platform/data/requests/ServiceKeys.h"
