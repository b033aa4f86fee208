// The fixed texts that messages and other records carry.
#pragma once

#include "net/Wire.h"

using RoleName = Text<25>;
using Saying = Text<120>; // a hero's signature line
using GuildName = Text<22>;
using GuildDeclaration = Text<193>;
using GuildBulletin = Text<193>;
using TeamName = Text<49>;
using MailTitle = Text<54>;
using MailContent = Text<217>;
using GMCommand = Text<96>;
using MsgData = Text<192>;
using AuctionSearchName = Text<128>;
