# Compiler settings shared by every target of our own.
if(SKY_CHECKED)
  add_compile_definitions(SKY_CHECKED)
endif()
if(WIN32)
  set(SKY_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  add_compile_options(-finput-charset=UTF-8 -fexec-charset=UTF-8)
  add_link_options(${SKY_STATIC_RUNTIME})
else()
  add_compile_options(-finput-charset=UTF-8)
  if(SKY_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# stb_image: only its own folder on the include path, never /usr/include itself (it would let Linux
# headers into the Windows build).
set(SKY_STB_DIR /usr/include/stb)

function(sky_own_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports std::u16string concatenation as overlapping copies (a known false alarm).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(SKY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
