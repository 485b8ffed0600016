# Pictures: every assets/art/<path>.svg is rendered at its own size to <asset dir>/<path>.png.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(ART_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets/art)
file(GLOB_RECURSE ART_SOURCES CONFIGURE_DEPENDS RELATIVE ${ART_SOURCE_DIR} ${ART_SOURCE_DIR}/*.svg)

# The logo and the wheel set text in DejaVu Sans. rsvg-convert finds fonts through fontconfig,
# whose default configuration reads the user's own fonts and settings: a configuration of our
# own, holding only the packaged DejaVu folder, keeps the pictures the same on every machine.
find_path(ART_FONT_DIR DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
set(ART_FONTCONFIG ${CMAKE_CURRENT_BINARY_DIR}/art-fonts.conf)
file(CONFIGURE OUTPUT ${ART_FONTCONFIG} CONTENT [=[<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>${ART_FONT_DIR}</dir>
  <cachedir>${CMAKE_CURRENT_BINARY_DIR}/fontconfig-cache</cachedir>
</fontconfig>
]=])
set(ART_RSVG ${CMAKE_COMMAND} -E env FONTCONFIG_FILE=${ART_FONTCONFIG} ${RSVG_CONVERT})

set(ART_OUTPUTS)
foreach(svg ${ART_SOURCES})
  string(REGEX REPLACE "\\.svg$" ".png" png ${svg})
  set(out ${ZIBBON_ASSET_DIR}/${png})
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${ART_RSVG} --format=png -o ${out} ${ART_SOURCE_DIR}/${svg}
    DEPENDS ${ART_SOURCE_DIR}/${svg} ${ART_FONTCONFIG}
    COMMENT "Rendering ${png}"
    VERBATIM)
  list(APPEND ART_OUTPUTS ${out})
endforeach()

# Nine-slice pictures carry their centre rectangle in a hand-written side file beside the SVG.
file(GLOB_RECURSE ART_SIDE_FILES CONFIGURE_DEPENDS RELATIVE ${ART_SOURCE_DIR} ${ART_SOURCE_DIR}/*.txt)
foreach(txt ${ART_SIDE_FILES})
  set(out ${ZIBBON_ASSET_DIR}/${txt})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ART_SOURCE_DIR}/${txt} ${out}
    DEPENDS ${ART_SOURCE_DIR}/${txt}
    VERBATIM)
  list(APPEND ART_OUTPUTS ${out})
endforeach()

add_custom_target(art_pictures DEPENDS ${ART_OUTPUTS})
add_dependencies(assets art_pictures)

# Every rendered picture on one page, for looking the art over: cmake --build build -t contact_sheet
# (bash -p: no BASH_ENV file or shell functions from the caller's environment.)
add_custom_target(contact_sheet
  COMMAND ${CMAKE_COMMAND} -E env FONTCONFIG_FILE=${ART_FONTCONFIG}
          bash -p ${CMAKE_CURRENT_SOURCE_DIR}/contact-sheet.sh ${ZIBBON_ASSET_DIR} ${CMAKE_BINARY_DIR}/contact-sheet.png
  DEPENDS art_pictures ${CMAKE_CURRENT_SOURCE_DIR}/contact-sheet.sh
  COMMENT "Drawing contact-sheet.png"
  VERBATIM)
