#pragma once

// Everything a module of the player or a plug-in needs from the script engine.
#include <lorquin/comp_type.h>
#include <lorquin/decode_text.h>
#include <lorquin/flag_list.h>
#include <lorquin/shared_state.h>
#include <lorquin/vyn_default.h>
#include <lorquin/vyn_decode.h>
#include <lorquin/os/message.h>
