# Sound effects: every tools/sounds/<name>.sh recipe is synthesised to <asset dir>/sfxAndroid/<name>.ogg.
find_program(SOX sox REQUIRED)

set(SOUND_DRIVER ${CMAKE_CURRENT_SOURCE_DIR}/make-sound.sh)
# The scripts run with bash -p: no BASH_ENV file and no shell functions from the caller's
# environment (an exported "sox" function would replace the tool).
file(GLOB SOUND_RECIPES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sounds/*.sh)

set(SOUND_OUTPUTS)
foreach(recipe ${SOUND_RECIPES})
  get_filename_component(name ${recipe} NAME_WE)
  set(out ${ZIBBON_ASSET_DIR}/sfxAndroid/${name}.ogg)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZIBBON_ASSET_DIR}/sfxAndroid
    COMMAND bash -p ${SOUND_DRIVER} ${recipe} ${out}
    DEPENDS ${recipe} ${SOUND_DRIVER}
    COMMENT "Synthesising sfxAndroid/${name}.ogg"
    VERBATIM)
  list(APPEND SOUND_OUTPUTS ${out})
endforeach()

add_custom_target(sounds DEPENDS ${SOUND_OUTPUTS})
add_dependencies(assets sounds)
