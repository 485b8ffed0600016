# The game program run headless as CI runs it, then its last frame checked for the menu.
# -DGAME, -DCHECK (the MenuPicture program), -DDATA (data folder), -DPICTURE (PNG to write).
file(REMOVE ${PICTURE})
execute_process(COMMAND ${GAME} --headless --frames 120 --data-dir ${DATA} --screenshot ${PICTURE}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game program ended with ${status}")
endif()
execute_process(COMMAND ${CHECK} ${PICTURE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the last frame does not show the menu")
endif()
