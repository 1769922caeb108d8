#pragma once

// Everything a module of the player or a plug-in needs from the script engine:
// every public header of the library.
#include <lorquin/ascii_case.h>
#include <lorquin/comp_type.h>
#include <lorquin/cp932_lead_byte.h>
#include <lorquin/decode_text.h>
#include <lorquin/flag_list.h>
#include <lorquin/os/case_insensitive_path.h>
#include <lorquin/os/encoding.h>
#include <lorquin/os/file_listing.h>
#include <lorquin/os/iconv_handle.h>
#include <lorquin/os/input_file.h>
#include <lorquin/os/message.h>
#include <lorquin/os/path.h>
#include <lorquin/os/program_folder.h>
#include <lorquin/pack_read.h>
#include <lorquin/pack_writer.h>
#include <lorquin/run_outcome.h>
#include <lorquin/shared_state.h>
#include <lorquin/vyn_decode.h>
#include <lorquin/vyn_default.h>
