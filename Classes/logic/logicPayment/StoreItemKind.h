// What a store says that an item is. Any other number is a plain pack of diamonds.
#pragma once

enum StoreItemKind { kStorePack = 1, kStoreHotPack = 3, kStoreBestPack = 4, kStoreMonthCard = 7 };
