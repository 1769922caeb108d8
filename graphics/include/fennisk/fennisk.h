#pragma once

// Everything the player and the plug-ins use of the graphics library: every
// public header of the library.
#include <fennisk/center_window.h>
#include <fennisk/window_cursor.h>
#include <fennisk/color_key.h>
#include <fennisk/keyboard_feed.h>
#include <fennisk/picture_transform.h>
#include <fennisk/quad_vertex.h>
#include <fennisk/render_device.h>
#include <fennisk/set_request.h>
#include <fennisk/text_rasterizer.h>
#include <fennisk/vector2.h>
#include <fennisk/vyn_device.h>
#include <fennisk/vyn_input.h>
#include <fennisk/vyn_texture.h>
