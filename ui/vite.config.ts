import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import { defineConfig, type Plugin } from 'vite';
import type { OutputBundle, OutputChunk } from 'rolldown';

// The page asks for the logo at "/logo.png" and the brand module at "/assets/logo.png":
// one file in public/, emitted a second time under assets/.
function logoUnderAssets(): Plugin {
  const logo = fileURLToPath(new URL('./public/logo.png', import.meta.url));
  return {
    name: 'kestrova-logo-under-assets',
    apply: 'build',
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: 'assets/logo.png', source: readFileSync(logo) });
    },
  };
}

// The modules the first screen is drawn from: the shell and the home view.
const firstScreenModules = ['/shell/AppShell.tsx', '/views/HomeView.tsx'];

// The page loads the shell and the home view lazily, each only after the one before it has
// run; preload links in the page's head fetch both, with their imports and styles, at once.
function preloadFirstScreen(): Plugin {
  return {
    name: 'kestrova-preload-first-screen',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(html, { bundle }) {
        if (!bundle) return [];
        const chunks = firstScreenChunks(bundle);
        const scripts = chunks.map((chunk) => chunk.fileName).filter((file) => !html.includes(file));
        const styles = [...new Set(chunks.flatMap((chunk) => [...(chunk.viteMetadata?.importedCss ?? [])]))];
        return [
          ...scripts.map((file) => ({ tag: 'link', attrs: { rel: 'modulepreload', crossorigin: true, href: `./${file}` }, injectTo: 'head' as const })),
          ...styles.map((file) => ({ tag: 'link', attrs: { rel: 'preload', as: 'style', crossorigin: true, href: `./${file}` }, injectTo: 'head' as const })),
        ];
      },
    },
  };
}

// The first-screen chunks and every chunk they import, imports first.
function firstScreenChunks(bundle: OutputBundle): OutputChunk[] {
  const byFile = new Map<string, OutputChunk>();
  for (const output of Object.values(bundle)) if (output.type === 'chunk') byFile.set(output.fileName, output);
  const found: OutputChunk[] = [];
  const visit = (chunk: OutputChunk) => {
    if (found.includes(chunk)) return;
    for (const file of chunk.imports) {
      const imported = byFile.get(file);
      if (imported && !imported.isEntry) visit(imported);
    }
    found.push(chunk);
  };
  for (const chunk of byFile.values()) {
    if (firstScreenModules.some((module) => chunk.facadeModuleId?.endsWith(module))) visit(chunk);
  }
  return found;
}

export default defineConfig({
  base: './',
  plugins: [react(), logoUnderAssets(), preloadFirstScreen()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    chunkSizeWarningLimit: 4096,
  },
});
