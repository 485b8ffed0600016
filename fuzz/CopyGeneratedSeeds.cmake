# cmake -DFROM=<folder> -DPATTERN=<glob> -DTO=<folder> -P CopyGeneratedSeeds.cmake
# Seeds from the generated asset folder, whose file names are only known after the build.
file(GLOB found "${FROM}/${PATTERN}")
file(MAKE_DIRECTORY "${TO}")
foreach(file ${found})
  get_filename_component(name "${file}" NAME)
  file(COPY_FILE "${file}" "${TO}/generated_${name}")
endforeach()
