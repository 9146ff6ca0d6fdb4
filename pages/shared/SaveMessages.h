#pragma once
#include "comm/ModbusTcpExchange.h"

// The message that ends a save over Modbus TCP once its store has run:
// "Configuration saved", "Save configuration failed" after a refusal, or
// "Failed to connect" when the connection was lost on the way.
UINT StoreResultMessage(TcpStoreResult result);
