# Bitmap fonts: DejaVu Sans baked by fontbaker into ${ZIBBON_ASSET_DIR}/Fonts/<name>.{png,fnt}.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)

add_executable(fontbaker ${CMAKE_CURRENT_SOURCE_DIR}/fontbaker/FontBaker.cpp)
target_link_libraries(fontbaker PRIVATE PkgConfig::FREETYPE PkgConfig::SDL2)

set(DEJAVU_DIR /usr/share/fonts/truetype/dejavu)
set(FONT_DIR ${ZIBBON_ASSET_DIR}/Fonts)
set(FONT_OUTPUTS)

# bake_font(<name> <ttf> <fontbaker options>...)
function(bake_font name ttf)
  set(out ${FONT_DIR}/${name})
  add_custom_command(OUTPUT ${out}.png ${out}.fnt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FONT_DIR}
    COMMAND fontbaker --ttf ${DEJAVU_DIR}/${ttf} --out ${out} ${ARGN}
    DEPENDS fontbaker
    COMMENT "Baking font ${name}")
  set(FONT_OUTPUTS ${FONT_OUTPUTS} ${out}.png ${out}.fnt PARENT_SCOPE)
endfunction()

# "gold" and "big": warm gold fill with a dark outline.
bake_font(font_018 DejaVuSans-Bold.ttf --size 64 --fill 255,230,120:230,150,30 --outline 3 --outline-color 90,40,10)
# "main": clean and readable; the text node narrows its space by 10 pixels, so bake it wider.
bake_font(font_007 DejaVuSans.ttf --size 48 --space-extra 10)
# "PLORVANTIX": heavy letters for the board's tiles, tinted by the tile; the room above the
# line brings the capitals down onto the middle of the tile's face, where the tile centres
# the line 8 units high.
bake_font(font_020 DejaVuSans-Bold.ttf --size 96 --width 2048 --top-extra 32)
# "main1": translations and language names.
bake_font(font_021 DejaVuSans.ttf --size 64)

add_custom_target(fonts ALL DEPENDS ${FONT_OUTPUTS})
add_dependencies(assets fonts)
